#pragma once
// Listeners in the order they were added, with constant-time add and remove, and walks that stay
// valid while the listeners they call add or remove listeners (also in nested walks). Entries
// never move in memory (a deque), so a listener is never moved while it runs. A removed entry is
// unlinked at once outside a walk, after the outermost walk inside one; its slot is then reused.
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

template <class T>
class ListenerSlots {
 public:
  using Slot = uint32_t;
  static constexpr Slot None = UINT32_MAX;

  // Appends `value`; the slot names it until it is removed.
  Slot Add(T value) {
    Slot slot;
    if (!freeSlots.empty()) {
      slot = freeSlots.back();
      freeSlots.pop_back();
    } else {
      slot = static_cast<Slot>(entries.size());
      entries.emplace_back();
    }
    Entry& entry = entries[slot];
    entry.value = std::move(value);
    entry.added = ++clock;
    entry.removed = 0;
    entry.prev = tail;
    entry.next = None;
    (tail == None ? head : entries[tail].next) = slot;
    tail = slot;
    ++live;
    return slot;
  }

  // False when the slot holds no live entry.
  bool Remove(Slot slot) {
    if (!IsLive(slot)) return false;
    entries[slot].removed = ++clock;
    --live;
    if (walking > 0) unlinkAfterWalk.push_back(slot);
    else Unlink(slot);
    return true;
  }

  bool IsLive(Slot slot) const {
    return slot < entries.size() && entries[slot].added != 0 && entries[slot].removed == 0;
  }
  const T& At(Slot slot) const { return entries[slot].value; }
  // When the entry was added, against the others of the list (later is larger).
  uint64_t AddedAt(Slot slot) const { return entries[slot].added; }
  size_t Count() const { return live; }
  bool Empty() const { return live == 0; }

  void Clear() {
    for (Slot slot = head; slot != None;) {
      const Slot next = entries[slot].next;
      Remove(slot);
      slot = next;
    }
  }

  // Visits the entries in order. Entries added during the walk wait for the next one. With
  // `asItBegan` the walk sees the list as it was when it began (an entry removed during it is
  // still visited); without, an entry removed during the walk is skipped from then on.
  template <class Visit>
  void Walk(bool asItBegan, Visit&& visit) {
    const uint64_t began = clock;
    WalkScope scope(*this);
    for (Slot slot = head; slot != None;) {
      Entry& entry = entries[slot];
      if (entry.added > began) break;  // newer entries all sit behind it
      const Slot next = entry.next;
      const bool visible = entry.removed == 0 || (asItBegan && entry.removed > began);
      if (visible) visit(entry.value);
      slot = next;
    }
  }

 private:
  struct Entry {
    T value{};
    uint64_t added = 0;    // 0: the slot is free
    uint64_t removed = 0;  // 0: live
    Slot prev = None, next = None;
  };

  struct WalkScope {
    explicit WalkScope(ListenerSlots& list) : list(list) { ++list.walking; }
    ~WalkScope() {
      if (--list.walking > 0) return;
      std::vector<Slot> done;
      done.swap(list.unlinkAfterWalk);
      for (Slot slot : done) list.Unlink(slot);
    }
    ListenerSlots& list;
  };

  void Unlink(Slot slot) {
    Entry& entry = entries[slot];
    (entry.prev == None ? head : entries[entry.prev].next) = entry.next;
    (entry.next == None ? tail : entries[entry.next].prev) = entry.prev;
    entry = Entry{};
    freeSlots.push_back(slot);
  }

  std::deque<Entry> entries;
  std::vector<Slot> freeSlots;
  std::vector<Slot> unlinkAfterWalk;
  Slot head = None, tail = None;
  uint64_t clock = 0;
  size_t live = 0;
  int walking = 0;
};
