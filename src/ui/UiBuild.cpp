/*
 * Builds screen objects in layers: Place and Fill create them, Art, Solid and Text put a graphic
 * on one, and MakeButton, Caption and ScrollColumn combine these. The nine-slice table is the only
 * shared state; Art and MakeButton look sprites up in it, so the sprite's name alone decides
 * whether art is sliced. The graphic helpers add a component on each call and do not look for an
 * existing one.
 */
#include "ui/UiBuild.h"

#include <map>
#include "platform/resources/AssetFile.h"

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ScrollRect.h"

namespace {
// ReadSlices fills this by position, so the order of the fields must match the order of its
// braces.
struct Slice {
  Vec2 size;
  float left, top, right, bottom;
};

// The interface pieces' design sizes and insets, from the table the art generator writes beside
// them (art/ui/nine_slice.json, keyed by the name under ui/). Read once; a missing or unreadable
// table leaves every piece unsliced.
std::map<std::string, Slice> ReadSlices() {
  std::map<std::string, Slice> slices;
  const std::string path = Resources::Root() + "/art/ui/nine_slice.json";
  // With exceptions turned off, text that is not JSON gives a discarded value. That is not an
  // object either, so it ends in the same branch as a table of the wrong shape.
  const nlohmann::json table = nlohmann::json::parse(AssetFile::Read(path).value_or(""), nullptr, false);
  if (!table.is_object()) {
    Log::Error("UiBuild: no nine-slice table at {}; interface pieces are drawn unsliced", path);
    return slices;
  }
  for (const auto& [name, piece] : table.items()) {
    // A missing or mistyped member throws, which costs only this piece: the loop goes on with the
    // next entry.
    try {
      const auto& size = piece.at("size");
      // The key gets the "ui/" prefix because Art and MakeButton search by the full sprite name:
      // an entry "panel" is found as "ui/panel".
      slices["ui/" + name] = {{size.at(0).get<float>(), size.at(1).get<float>()},
                              piece.at("left").get<float>(),
                              piece.at("top").get<float>(),
                              piece.at("right").get<float>(),
                              piece.at("bottom").get<float>()};
    } catch (const nlohmann::json::exception& error) {
      Log::Error("UiBuild: nine-slice entry {} skipped: {}", name, error.what());
    }
  }
  return slices;
}

const std::map<std::string, Slice>& Slices() {
  // Initialised on the first call, so Resources::Root() must point at the assets by then; a later
  // change of the root is not picked up.
  static const std::map<std::string, Slice> slices = ReadSlices();
  return slices;
}
}  // namespace

GameObject* UiBuild::Place(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pivot, Vec2 position,
                           Vec2 size) {
  GameObject* object = GameObject::Create(name, parent);
  object->Transform().Place(anchor, pivot, position, size);
  return object;
}

GameObject* UiBuild::Fill(const std::string& name, GameObject* parent) {
  GameObject* object = GameObject::Create(name, parent);
  object->Transform().Stretch();
  return object;
}

Image* UiBuild::Art(GameObject* object, const std::string& sprite, bool preserveAspect) {
  auto* image = object->AddComponent<Image>();
  image->SetSprite(sprite);
  image->SetPreserveAspect(preserveAspect);
  if (auto found = Slices().find(sprite); found != Slices().end()) {
    const Slice& s = found->second;
    // The insets go in as left, bottom, right, top, which is not the struct's order. All four are
    // floats, so a swapped pair would still compile.
    image->SetSliced(s.size, s.left, s.bottom, s.right, s.top);
  }
  return image;
}

Image* UiBuild::Solid(GameObject* object, Color color) {
  auto* image = object->AddComponent<Image>();
  image->SetColor(color);
  return image;
}

Label* UiBuild::Text(GameObject* object, const std::string& text, float size, Color color) {
  auto* label = object->AddComponent<Label>();
  label->SetFont(Font);
  label->SetFontSize(size);
  label->SetColor(color);
  label->SetText(text);
  // Names, prices and counters grow with the game: too long a text is drawn smaller, never past
  // its place.
  label->SetShrinkToFit(true);
  // The text takes no pointer hits, so a click on a button's caption goes to the button beneath
  // it.
  label->SetRaycastTarget(false);
  return label;
}

Button* UiBuild::MakeButton(GameObject* object, const std::string& sprite, std::function<void()> onClick) {
  // A sliced piece may take the object's shape because its borders are kept apart; art without an
  // entry keeps its proportions instead.
  Art(object, sprite, Slices().count(sprite) == 0);
  auto* button = object->AddComponent<Button>();
  // An empty function is not registered, so a button can be made without an action.
  if (onClick) button->AddListener(std::move(onClick));
  return button;
}

Label* UiBuild::Caption(GameObject* object, const std::string& text, float size, Color color) {
  GameObject* caption = Fill("label", object);
  return Text(caption, text, size, color);
}

ScrollRect* UiBuild::ScrollColumn(const std::string& name, GameObject* parent, Vec2 sizeDelta, Vec2 position,
                                  float contentWidth) {
  GameObject* viewport = GameObject::Create(name, parent);
  // Anchors at opposite corners tie the viewport to the parent's size, which makes sizeDelta a
  // difference from that size and not a size of its own.
  viewport->Transform().SetAnchors({0, 0}, {1, 1});
  viewport->Transform().SetSizeDelta(sizeDelta);
  viewport->Transform().SetAnchoredPosition(position);
  Solid(viewport, Color::White().WithAlpha(0.01f));  // drags between the rows reach the scroll view
  viewport->AddComponent<Mask>();
  auto* scroll = viewport->AddComponent<ScrollRect>();
  scroll->SetHorizontal(false);
  scroll->SetVertical(true);
  scroll->SetMovementType(ScrollRect::MovementType::Elastic);
  // Anchor and pivot are both the top centre, so the column keeps its top edge in place when it
  // grows from the zero height given here.
  scroll->SetContent(Place("content", viewport, {0.5f, 1}, {0.5f, 1}, {0, 0}, {contentWidth, 0}));
  return scroll;
}
