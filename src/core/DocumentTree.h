#pragma once
// A JSON text read into one flat array of nodes, for reading record documents at load: no node
// is a heap object of its own and texts without escapes point into the text read, so a board of
// thousands of floors reads in one pass with a handful of allocations. It accepts what the JSON
// library accepts (RFC 8259, strict UTF-8, an optional byte-order mark) and throws
// PersistentDataError on anything else: malformed or truncated text, invalid UTF-8, "", nesting
// past JsonDepth::Limit. Of a member named twice, the last one counts.
//
// The text must outlive the tree.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class DocumentTree {
 public:
  enum class Kind : uint8_t { Null, Boolean, Integer, Unsigned, Float, String, Array, Object };

  // A piece of text: where it stands in the text read, or, for one that held escapes, in the
  // tree's decoded texts.
  struct Span {
    uint32_t at;
    uint32_t size;
  };

  // 24 bytes: a board of thousands of floors reads into a hundred thousand nodes.
  struct Node {
    Kind kind = Kind::Null;
    bool boolean = false;
    bool shadowed = false;  // a member named again later in its object
    uint8_t decoded = 0;    // DecodedKey and DecodedText: which spans lie in the decoded texts
    uint32_t end = 0;       // the index just past this node's subtree: its next sibling
    Span key{};             // a member's name
    union {
      int64_t integer;
      uint64_t unsignedInteger;
      double number = 0;
      Span text;  // a string's value; an object's or an array's text as it stands in the text read
    };
    static constexpr uint8_t DecodedKey = 1, DecodedText = 2;

    bool IsNumber() const { return kind == Kind::Integer || kind == Kind::Unsigned || kind == Kind::Float; }
    // The JSON library's names: "null", "boolean", "number", "string", "array", "object".
    const char* TypeName() const;
  };

  explicit DocumentTree(std::string_view text);

  const Node& Root() const { return nodes[0]; }
  // A member's name ("" for the root and array elements), and a string's value.
  std::string_view Key(const Node& node) const { return Resolve(node.key, node.decoded & Node::DecodedKey); }
  std::string_view Text(const Node& node) const {
    return node.kind == Kind::String ? Resolve(node.text, node.decoded & Node::DecodedText) : std::string_view();
  }
  // An object's or an array's text exactly as it stands in the text read, from its opening mark
  // to its closing one; empty for other values.
  std::string_view Source(const Node& node) const {
    return node.kind == Kind::Object || node.kind == Kind::Array ? source.substr(node.text.at, node.text.size)
                                                                 : std::string_view();
  }
  // Whether no node from `node` to the end of its subtree was given twice or written with escapes:
  // its texts in the text read are their values.
  bool IsPlain(const Node& node) const;
  // The member `key` of an object node, or null.
  const Node* Find(const Node& object, std::string_view key) const;
  // Calls visit(member) for each member of an object (or element of an array) in document order.
  template <class Visit>
  void ForEachChild(const Node& parent, Visit&& visit) const {
    for (uint32_t i = Index(parent) + 1; i < parent.end; i = nodes[i].end)
      if (!nodes[i].shadowed) visit(nodes[i]);
  }

 private:
  uint32_t Index(const Node& node) const { return static_cast<uint32_t>(&node - nodes.data()); }
  std::string_view Resolve(Span span, bool inDecoded) const {
    return (inDecoded ? std::string_view(decoded) : source).substr(span.at, span.size);
  }

  std::string_view source;
  std::vector<Node> nodes;
  std::string decoded;  // texts with escapes, decoded; reserved once, so views into it stay valid
};

static_assert(sizeof(DocumentTree::Node) == 24, "a node stays small: documents read into many of them");
