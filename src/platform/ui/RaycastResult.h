#pragma once
// One graphic under a point, as a raycast through the UI finds it (front-most first).
class GameObject;
class Graphic;
class Canvas;

struct RaycastResult {
  GameObject* object = nullptr;
  Graphic* graphic = nullptr;
  const Canvas* canvas = nullptr;  // the sorting canvas it draws with
};
