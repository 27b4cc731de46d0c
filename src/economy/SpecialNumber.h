#pragma once
// One production: the amount and whether the critical draw hit.
class SpecialNumber {
 public:
  SpecialNumber() : SpecialNumber(0.0, false) {}
  SpecialNumber(double value, bool isCritical) : value(value), isCritical(isCritical) {}

  double value;
  bool isCritical;
};
