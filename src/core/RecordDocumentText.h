#pragma once
// The text of one record document, kept as the compact text of each of its records, so that a
// save serialises only the records set since the last one and builds the document from the
// pieces. The text is the one PersistentFields::WriteRecordMap prints (compact):
//   {"<key>":{"$type":"Owner+Record",...},...}   (members in key order)
#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/AbstractPersistentData.h"

class RecordDocumentText {
 public:
  using DataMap = std::map<std::string, std::shared_ptr<AbstractPersistentData>>;

  // The record under `key` was set or removed.
  void MarkChanged(const std::string& key) { changed.insert(key); }
  // The record under `key` is now the one whose compact text is `record` (printed by its owner,
  // byte for byte what PersistentFields prints), and no record object holds it: its piece is
  // kept as given until the key is set again. Says whether the piece changed.
  bool SetText(const std::string& key, std::string_view record);
  // The same for a record read from the stored text, after MarkStored, given as its whole piece
  // ("\"key\":" and the record's text): it is the stored text's, so the document is not written
  // again for it.
  void KeepStoredPiece(const std::string& key, std::string piece);
  // Where one record's piece lies in a stored document kept whole: its key ("key" without its
  // quotes) and its piece ("\"key\":" and the record's text).
  struct StoredPiece {
    size_t keyAt = 0, keySize = 0;
    size_t pieceAt = 0, pieceSize = 0;
  };
  // After MarkStored: the stored document `text` itself (the store's own text, shared), every
  // record of it taken from it as it stands, listed in `pieces` (in key order); it is kept whole,
  // and its pieces are taken out of it only when a record is set or the document is made again,
  // so a start copies nothing.
  void KeepStoredDocument(std::shared_ptr<const std::string> text, std::vector<StoredPiece> pieces);
  // Any record may have changed (the records were read again, or handed out to be edited).
  void MarkAllChanged() { allChanged = true; }
  // `records` were just read cleanly from the stored text, which is therefore the document as it
  // stands: their texts are made when needed, and the document is written again only once a
  // record is set.
  void MarkStored(const DataMap& records);

  // Serialises up to `budget` of the changed records of `records` ahead of the next Update, so a
  // large document can be made a few records a frame; true when none is left.
  bool Prepare(const DataMap& records, size_t budget);
  // Serialises the changed records of `records` and says whether the document's text changed
  // since the last Update; when it did, every piece is made. Throws when a record cannot be
  // written (a text that is not UTF-8): it counts as changed still, and throws again until it is
  // mended.
  bool Update(const DataMap& records);
  // The whole document, once every piece is made (Update said it changed, or Prepare is done):
  // a text of its own at each call, handed to the store as it is.
  std::shared_ptr<const std::string> Text();

 private:
  static std::string Piece(const std::string& key, AbstractPersistentData* record);
  // Takes the pieces of a document kept whole out of it, before any piece is read or changed; a
  // save with nothing set since the load keeps it whole.
  void SplitStoredDocument();
  bool HasChanges() const { return allChanged || textChanged || !changed.empty() || !unmade.empty(); }

  // Makes the piece of `key` from `records` (or drops it when the record is gone); says whether
  // the piece differs from the one kept.
  bool MakePiece(const std::string& key, const DataMap& records);
  // Up to `budget` pieces of the records set, then of the records as stored; each returns the
  // budget left.
  size_t MakeChanged(const DataMap& records, size_t budget);
  size_t MakeStored(const DataMap& records, size_t budget);

  struct KeptPiece {
    std::string text;       // "\"key\":{...}"
    bool fromText = false;  // given as text (SetText), with no record behind it
  };
  std::map<std::string, KeptPiece> pieces;
  std::set<std::string> changed;
  std::set<std::string> unmade;                       // records as stored whose piece is not made yet
  std::string scratch;                                // the piece being set as text
  std::shared_ptr<const std::string> storedDocument;  // a stored document kept whole, until it is split
  std::vector<StoredPiece> storedPieces;
  // The last text made, and the one before it once no one else holds it: its memory is made
  // into the next text, so a large document is not allocated (and its pages faulted in) afresh
  // at every save.
  std::shared_ptr<std::string> lastText, spareText;
  bool allChanged = true;    // nothing serialised yet
  bool textChanged = false;  // a piece changed since the last Update
};
