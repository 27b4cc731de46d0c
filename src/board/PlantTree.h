#pragma once
// One tree standing in a board slot: its type, the generation it was planted in, its bug mark.
#include <memory>

#include "core/AbstractPersistentData.h"
#include "core/PersistentRecord.h"
#include "economy/SpecialNumber.h"

class Tree;

class PlantTree {
 public:
  class PersistentData : public PersistentRecord<PersistentData> {
   public:
    static constexpr const char* Type = "PlantTree+PersistentData";
    int32_t seed = 0;
    bool bug = false;
    void Fields(PersistentFields& f) override {
      f("seed", seed);
      f("bug", bug);
    }
  };

  PlantTree(Tree* tree, int seed) : seed(seed), tree(tree) {}
  explicit PlantTree(Tree* tree) : PlantTree(tree, 0) {}

  // The pending next generation of its type while the type is planting.
  bool Planting() const;
  // The level that picks the board image: full for an earlier generation.
  int CurrentLevel() const;
  // One production with a fresh critical draw.
  SpecialNumber GetOxigen() const;
  // GetOxigen in two parts, for a caller that draws for one tree several times: the output
  // before the draw, and one draw (the critical chance) of an output.
  double BaseOxigen() const;
  static SpecialNumber Draw(double baseOxigen);
  // Base production without multipliers or critical draw.
  double GetOxigenForScareScrowBooster() const;
  double GetOxigenSellTree() const;

  void AddBug(bool isBug) { bug = isBug; }
  void RemoveBug() { bug = false; }
  void OnUpdate() {}

  std::shared_ptr<AbstractPersistentData> GetPersistentData() const;
  // Prints the record GetPersistentData would make, byte for byte, with no record made.
  void WriteRecordText(RecordTextWriter& out) const;
  // Whether `record` is the record GetPersistentData would make now.
  bool IsRecordOf(const AbstractPersistentData* record) const;
  // True when the tree now holds the record as it is (its generation was in range).
  bool BindPersistentData(std::shared_ptr<AbstractPersistentData> data);

  int seed;
  Tree* tree;
  bool bug = false;
};
