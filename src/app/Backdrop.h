#pragma once
// Fills the canvas with one colour and shows a caption in its middle: the plain background of a
// scene that has no interface of its own yet.
#include <string>

#include "platform/render/Color.h"
#include "platform/scene/Component.h"

class Backdrop : public Component {
 public:
  Backdrop(Color color, std::string caption) : color(color), caption(std::move(caption)) {}

  Color FillColor() const { return color; }
  const std::string& Caption() const { return caption; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Draw() const;

  Color color;
  std::string caption;
  int drawHook = 0;
};
