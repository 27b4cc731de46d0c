#pragma once
// Implemented by components that keep a selection (a text field being edited) and must hear when
// a press elsewhere takes it away.
class IDeselectHandler {
 public:
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect() = 0;
};
