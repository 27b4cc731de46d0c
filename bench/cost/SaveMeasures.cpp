/*
 * Changes the live board and coins through the game's singletons, while the disk timing stands
 * apart and touches only its own scratch file.
 */
#include "SaveMeasures.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "board/BoardItem.h"
#include "board/BoardItemSlot.h"
#include "board/BoardManager.h"
#include "board/PlantTree.h"
#include "core/GameController.h"

namespace SaveMeasures {

void ChangeFloor(int index) {
  const auto& floors = BoardManager::Instance()->BoardItems();
  // The index wraps round, so 12 on a board of 10 changes floor 2. The board must hold a floor,
  // and that floor a slot.
  const BoardItemSlot& slot = floors[index % floors.size()]->Slots()[0];
  if (!slot.Looked()) slot.GetPlantTree()->AddBug(!slot.GetPlantTree()->bug);
  GameController::Instance()->AddCoin(1);
}

void ChangeEveryFloor() {
  for (size_t i = 0; i < BoardManager::Instance()->BoardItems().size(); ++i) ChangeFloor(static_cast<int>(i));
}

double RawWriteAndSyncMs(const std::string& folder, size_t bytes, int runs) {
  using Clock = std::chrono::steady_clock;
  std::vector<double> times;
  std::string data(bytes, 'a');
  const std::string path = folder + "/raw.bin";
  for (int run = 0; run < runs; ++run) {
    std::fill(data.begin(), data.end(), static_cast<char>('a' + run % 26));
    const auto start = Clock::now();
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    for (size_t done = 0; file >= 0 && done < data.size();) {
      // One write may take fewer bytes than asked, so the loop goes on from where it stopped.
      const ssize_t wrote = write(file, data.data() + done, data.size() - done);
      if (wrote <= 0) break;
      done += static_cast<size_t>(wrote);
    }
    if (file >= 0) {
      fsync(file);
      close(file);
    }
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::filesystem::remove(path);
  std::sort(times.begin(), times.end());
  // With an even count this is the upper of the two middle times: times[2] of 4. No runs give 0.
  return times.empty() ? 0 : times[times.size() / 2];
}

}  // namespace SaveMeasures
