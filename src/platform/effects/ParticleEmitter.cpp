/*
 * Simulates short-lived particles and draws them as tinted squares or sprites. Update passes the
 * frame time to Simulate, which ages and moves the living particles, drops the expired ones, emits
 * new ones and reports the end once. Play and Stop only switch emission, apart from the opening
 * burst and the optional clearing, so the finished notice comes from a later Simulate.
 */
#include "platform/effects/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/UiPainter.h"

void ParticleEmitter::Awake() {
  Graphic::Awake();
  SetRaycastTarget(false);
}

void ParticleEmitter::Start() {
  if (settings.playOnStart) Play(false);
}

void ParticleEmitter::Update() { Simulate(Time::DeltaTime()); }

float ParticleEmitter::RandomRange(float min, float max) {
  // An empty or reversed range gives min, as the distribution needs min not above max.
  if (max <= min) return min;
  return std::uniform_real_distribution<float>(min, max)(random);
}

void ParticleEmitter::Play(bool withChildren) {
  if (withChildren) {
    for (auto* emitter : Owner().GetComponentsInChildren<ParticleEmitter>(true))
      if (emitter != this) emitter->Play(false);
  }
  emitting = true;
  emittedFor = 0;
  emitDebt = 0;
  wasAlive = true;
  Emit(settings.burst);
}

void ParticleEmitter::Stop(bool withChildren, bool clear) {
  if (withChildren) {
    for (auto* emitter : Owner().GetComponentsInChildren<ParticleEmitter>(true))
      if (emitter != this) emitter->Stop(false, clear);
  }
  emitting = false;
  if (clear) particles.clear();
}

void ParticleEmitter::Emit(int count) {
  constexpr float DegreesToRadians = std::numbers::pi_v<float> / 180;
  for (int i = 0; i < count && static_cast<int>(particles.size()) < settings.maxParticles; ++i) {
    // Half the spread lies on each side: direction 90 with spread 60 gives angles from 60 to 120
    // degrees.
    const float angle =
        (settings.direction + RandomRange(-settings.spread / 2, settings.spread / 2)) * DegreesToRadians;
    const float speed = RandomRange(settings.minSpeed, settings.maxSpeed);
    particles.push_back({{0, 0}, {std::cos(angle) * speed, std::sin(angle) * speed}, 0});
  }
  if (count > 0) wasAlive = true;
}

void ParticleEmitter::Simulate(float seconds) {
  if (seconds <= 0) return;
  for (auto& p : particles) {
    p.age += seconds;
    // Velocity changes before position, so gravity already acts on this step's movement.
    p.velocity += settings.gravity * seconds;
    p.position += p.velocity * seconds;
  }
  std::erase_if(particles, [this](const Particle& p) { return p.age >= settings.lifetime; });
  if (emitting) {
    emittedFor += seconds;
    // Carries the fraction of a particle between steps: at rate 20, steps of 0.03 s add 0.6, so
    // the first emits none and the second, at 1.2, emits one and keeps 0.2. What maxParticles
    // holds back is not made up later.
    emitDebt += settings.rate * seconds;
    const int count = static_cast<int>(emitDebt);
    emitDebt -= static_cast<float>(count);
    Emit(count);
    if (settings.duration > 0 && emittedFor >= settings.duration) emitting = false;
  }
  // wasAlive limits the notice to one per run; Play, or Emit with a positive count, arms it again.
  if (wasAlive && !IsAlive()) {
    wasAlive = false;
    onFinished.Notify();
  }
}

void ParticleEmitter::Draw(UiDrawContext& context) {
  if (particles.empty()) return;
  Renderer& renderer = context.renderer;
  const RectTransform& t = Owner().Transform();
  const Color base = DrawColor(context);
  const float scale = renderer.CanvasScale();
  for (const auto& p : particles) {
    // Share of the lifetime used up, with a floor against division by zero. At 0.5, sizes 40 to 10
    // give 25.
    const float life = std::clamp(p.age / std::max(0.0001f, settings.lifetime), 0.0f, 1.0f);
    const float size = settings.startSize + (settings.endSize - settings.startSize) * life;
    const float alpha = settings.startAlpha + (settings.endAlpha - settings.startAlpha) * life;
    if (size <= 0 || alpha <= 0) continue;
    const Rect local{p.position.x - size / 2, p.position.y - size / 2, size, size};
    const Color tint = base.WithAlpha(base.a * alpha);
    if (settings.sprite.empty()) {
      UiPainter::FillRect(renderer, t, local, tint);
    } else {
      // The sprite is requested at its start size for the whole life, at least one pixel, so a
      // changing particle size does not ask for a new one each frame.
      const int px = std::max(1, static_cast<int>(std::lround(settings.startSize * scale)));
      UiPainter::DrawTexture(renderer, t, local, renderer.Sprite(settings.sprite, px, px), nullptr, tint);
    }
  }
}
