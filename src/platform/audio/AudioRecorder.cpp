/*
 * Holds a bounded, process-wide history of audio requests in one vector, oldest first. Adding to a
 * full history drops its older half.
 */
#include "platform/audio/AudioRecorder.h"

namespace {
// Long runs keep only the most recent records.
constexpr size_t MaxRecords = 4096;

std::vector<AudioRecord>& Storage() {
  static std::vector<AudioRecord> records;
  return records;
}
}  // namespace

void AudioRecorder::Add(AudioRecord record) {
  auto& records = Storage();
  // Dropping 2048 records at once avoids shifting the whole vector on every Add: a full 4096 falls
  // to 2048, then grows to 2049.
  if (records.size() >= MaxRecords) records.erase(records.begin(), records.begin() + MaxRecords / 2);
  records.push_back(std::move(record));
}

// This is the live vector, not a copy: a later Add or Clear can invalidate iterators and
// references to its elements.
const std::vector<AudioRecord>& AudioRecorder::Records() { return Storage(); }

std::vector<std::string> AudioRecorder::OneShotClips() {
  std::vector<std::string> clips;
  for (const AudioRecord& record : Storage())
    if (record.kind == AudioRecord::Kind::OneShot) clips.push_back(record.clip);
  return clips;
}

void AudioRecorder::Clear() { Storage().clear(); }
