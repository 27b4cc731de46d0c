/*
 * Exercises object pools, the drifting cloud and a crowded board by running real frames and then
 * reading back positions, counts and flags. A pool hands out idle instances first, creates more
 * when none is left and takes returned ones back under its owner. The tests follow that cycle
 * through the pool's counters, first on a small pool built here, then on the shared pools behind
 * ObjectPoolManager.
 */
#include <gtest/gtest.h>

#include "../../core/LogCapture.h"
#include "board/view/BoardViewWorld.h"
#include "board/view/BubbleView.h"
#include "board/view/CloudItemMoved.h"
#include "board/view/Pool.h"

namespace {

class PoolTest : public BoardViewWorld {
 protected:
  // Builds a pool with a single template and count instances made ahead. Creating it also
  // registers it, so ObjectPoolManager finds it under the name Dots.
  Pool* MakePool(int count) {
    std::vector<PoolOptions> options;
    options.emplace_back(
        "Dot", [](GameObject* parent) { return GameObject::Create("Dot", parent); }, count);
    return Pool::Create(canvas, "Dots", std::move(options));
  }
};

TEST_F(PoolTest, GrowsWhenEmptyThenReusesWhatCameBack) {
  Pool* pool = MakePool(1);
  EXPECT_EQ(ObjectPoolManager::Instance()->GetPool("Dots"), pool);
  std::vector<GameObject*> taken;
  // One instance is ready and three are asked for, so two are created on demand; the third spawns
  // at x = 10 * 2 = 20.
  for (int i = 0; i < 3; ++i) taken.push_back(pool->Spawn("Dot", {10.0f * i, 0}));
  EXPECT_EQ(pool->TotalCount(), 3u);
  EXPECT_EQ(pool->CreatedOnDemand(), 2);
  EXPECT_FLOAT_EQ(taken[2]->Transform().Position().x, 20);
  for (GameObject* object : taken) pool->DeSpawn(object);
  EXPECT_FALSE(taken[0]->ActiveSelf());
  EXPECT_EQ(taken[0]->Parent(), &pool->Owner());
  for (int i = 0; i < 3; ++i) pool->Spawn("Dot", {0, 0});
  EXPECT_EQ(pool->TotalCount(), 3u) << "the next three requests create nothing";
  EXPECT_EQ(pool->CreatedOnDemand(), 2);
}

TEST_F(PoolTest, ReturningTwiceOrAskingForAnUnknownTemplateIsLogged) {
  Pool* pool = MakePool(1);
  GameObject* dot = pool->Spawn("Dot", {0, 0});
  LogCapture log;
  pool->DeSpawn(dot);
  // The first return took the dot off the active list, so this one finds nothing to return and
  // only logs.
  pool->DeSpawn(dot);
  EXPECT_TRUE(log.Contains("Gameobject Dot does not exist in active list!"));
  EXPECT_EQ(pool->Spawn("Nothing", {0, 0}), nullptr);
  EXPECT_TRUE(log.Contains("Gameobject does not exist in list Pool!"));
  EXPECT_EQ(pool->TotalCount(), 1u);
}

TEST_F(PoolTest, BubbleRisesFromUnderTheTreeAndReturnsAfterOneSecond) {
  GameObject* parent = GameObject::Create("tree", canvas);
  GameObject* bubble = ObjectPoolManager::Instance()->SpawnLocal(ObjectPoolManager::Bubble, {0, -150}, parent);
  ASSERT_NE(bubble, nullptr);
  bubble->GetComponent<BubbleView>()->Init();
  Seconds(0.5);
  EXPECT_GT(bubble->Transform().LocalPosition().y, -150);
  // 0.5 + 0.6 = 1.1 s in all, just past the bubble's one second.
  Seconds(0.6);
  EXPECT_FALSE(bubble->ActiveSelf()) << "idle again";
  EXPECT_EQ(ObjectPoolManager::Instance()->GetPool(ObjectPoolManager::Bubble)->ActiveCount(), 0u);
}

TEST_F(PoolTest, FullBoardUnderGoldRainNeedsNoNewInstances) {
  // Every slot of the two unlocked floors grown, all on screen, gold rain for a minute.
  for (int floor = 0; floor < 2; ++floor)
    for (int slot = 0; slot < 4; ++slot) {
      BoardManager::Instance()->BoardItems()[floor]->Slots()[slot].AddTree(std::make_shared<PlantTree>(&Type(0), 0));
      SlotView(floor, slot).Init(&BoardManager::Instance()->BoardItems()[floor]->Slots()[slot]);
    }
  board->StartAutoTapOptimize();
  Seconds(3);  // warm-up: the stream reaches its peak
  // The baseline is taken after the warm-up, so the next 57 seconds must run on the instances that
  // already exist.
  const size_t warm = ObjectPoolManager::Instance()->TotalPooledObjects();
  const int made = ObjectPoolManager::Instance()->CreatedOnDemand();
  Seconds(57);
  EXPECT_EQ(ObjectPoolManager::Instance()->TotalPooledObjects(), warm) << "no growth after the warm-up";
  EXPECT_EQ(ObjectPoolManager::Instance()->CreatedOnDemand(), made);
  // Comparing with made alone would accept instances created during the warm-up; zero rules those
  // out too.
  EXPECT_EQ(made, 0) << "eight trees under gold rain fit in the pre-filled pools";
}

}  // namespace

namespace {

class CloudItemMovedTest : public BoardViewWorld {};

TEST_F(CloudItemMovedTest, DriftsToABoundAndTurns) {
  GameObject* object = GameObject::Create("cloud", canvas);
  auto* cloud = object->AddComponent<CloudItemMoved>();
  cloud->xMin = -100;
  cloud->xMax = 100;
  cloud->moveSpeed = 50;
  Frames(1);  // started: a direction of its own
  const int first = cloud->direction;
  object->Transform().SetLocalPosition({0, 0});
  // From the centre at 50 units a second the bound at 100 is 2 s away, and 2.05 s leaves a frame
  // or so for the turn. The starting direction may be either, hence the absolute value.
  Seconds(2.05);
  EXPECT_NEAR(std::abs(object->Transform().LocalPosition().x), 100, 2) << "a bound after two seconds";
  EXPECT_EQ(cloud->direction, -first) << "and turns";
  // One second back covers about 50 of the 100 units, so the cloud must be well inside 60.
  Seconds(1);
  EXPECT_LT(std::abs(object->Transform().LocalPosition().x), 60);
}

}  // namespace
