#pragma once
// A particle emitter drawn as a UI graphic in its object's local space: a burst when it starts,
// then `rate` particles a second while it emits (for `duration` seconds, 0: until stopped). Each
// particle lives `lifetime` seconds, leaves at a speed in a direction within the spread, falls
// with gravity, and changes size and opacity over its life. Play and Stop reach the emitters of
// the children too. Its own random source keeps effects from disturbing the game's draws.
#include <random>
#include <string>
#include <vector>

#include "platform/math/Vec2.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ListenerList.h"

class ParticleEmitter : public Graphic {
 public:
  struct Settings {
    float rate = 20;                       // particles per second while emitting
    int burst = 0;                         // particles at the start
    float duration = 0;                    // seconds of emission; 0: until stopped
    float lifetime = 1;                    // seconds
    float minSpeed = 200, maxSpeed = 400;  // canvas units per second
    float direction = 90;                  // degrees, counter-clockwise from +x
    float spread = 360;                    // degrees around the direction
    Vec2 gravity{0, -600};                 // canvas units per second squared
    float startSize = 40, endSize = 10;    // canvas units
    float startAlpha = 1, endAlpha = 0;
    int maxParticles = 200;
    std::string sprite;  // empty: squares of the colour
    bool playOnStart = false;
  };

  Settings& Config() { return settings; }
  void SetSettings(const Settings& value) { settings = value; }
  void SetSeed(uint32_t seed) { random.seed(seed); }

  void Play(bool withChildren = true);
  // Stops emitting; with `clear` the living particles vanish too.
  void Stop(bool withChildren = true, bool clear = false);
  bool IsEmitting() const { return emitting; }
  // Emitting or particles still alive.
  bool IsAlive() const { return emitting || !particles.empty(); }
  size_t ParticleCount() const { return particles.size(); }
  void Emit(int count);

  // Notified once when the emitter has stopped and its last particle died.
  int AddFinishedListener(std::function<void()> listener) { return onFinished.Add(std::move(listener)); }
  void RemoveFinishedListener(int id) { onFinished.Remove(id); }

  // Advances the particles (the frame's Update does this with the frame time).
  void Simulate(float seconds);
  void Draw(UiDrawContext& context) override;
  // Particles fly anywhere: never left out under a mask.
  bool DrawBounds(Rect&) const override { return false; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  struct Particle {
    Vec2 position, velocity;
    float age = 0;
  };
  float RandomRange(float min, float max);

  Settings settings;
  std::vector<Particle> particles;
  std::mt19937 random{1};
  bool emitting = false;
  bool wasAlive = false;
  float emittedFor = 0;
  float emitDebt = 0;
  ListenerList<> onFinished;
};
