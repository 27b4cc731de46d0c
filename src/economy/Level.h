#pragma once
// One player level and the oxygen collected in it.
class Level {
 public:
  explicit Level(int index) : Level(index, 0.0) {}
  Level(int index, double oxigen) : index(index), currentOxigen(oxigen), maxOxigen(TargetFor(index)) {}

  int Index() const { return index; }
  void Index(int value) {
    index = value;
    maxOxigen = TargetFor(value);
  }
  double CurrentOxigen() const { return currentOxigen; }
  void CurrentOxigen(double value) { currentOxigen = value; }

  // The meter's target: index^1.75 * 500.
  double MaxOxigen() const { return maxOxigen; }
  float PercentOxigen() const;
  bool CanUpgrade() const { return currentOxigen >= MaxOxigen(); }
  bool CanAddOxigen() const { return currentOxigen < MaxOxigen(); }
  // Fills the meter up to its target; what a full meter receives is not kept.
  void AdditiveOxigen(double oxigen);

 private:
  static double TargetFor(int index);

  int index;
  double currentOxigen;
  // Worked out once per level: every production asks for it.
  double maxOxigen;
};
