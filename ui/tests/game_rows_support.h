#pragma once
// Game rows as the screens' row templates hold them, for the tile and screen tests.
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Sprite.h"
#include "ui/home/ItemRow.h"
#include "ui/widgets/RoundUITexture.h"

namespace quenbrook::home::testing {

// A tile: a size widget and a 300 x 200 picture box.
inline engine::Handle<GameTile> MakeTile(engine::GameObject& parent, const std::string& name) {
  engine::Handle<engine::GameObject> object = engine::GameObject::create(name, parent);
  engine::Handle<GameTile> tile = object->addComponent<GameTile>();
  tile->ItemWidget = object->addComponent<engine::ui::Sprite>();
  tile->TexParent = engine::GameObject::create("TexParent", *object)->addComponent<engine::ui::Sprite>();
  tile->TexParent->setSize(300, 200);
  tile->TileTex =
      engine::GameObject::create("TileTex", tile->TexParent->gameObject())->addComponent<widgets::RoundUITexture>();
  return tile;
}

// A row of three tile slots with the padding shown under the last row; a root object unless
// a parent is given.
inline engine::Handle<GameItemRow> MakeRow(engine::GameObject* parent = nullptr) {
  engine::Handle<engine::GameObject> object =
      parent ? engine::GameObject::create("GameRow", *parent) : engine::GameObject::create("GameRow");
  engine::Handle<GameItemRow> row = object->addComponent<GameItemRow>();
  row->ParentWidget = object->addComponent<engine::ui::Sprite>();
  row->grid = engine::GameObject::create("Grid", *object)->addComponent<engine::ui::Grid>();
  row->FirstColTile = MakeTile(row->grid->gameObject(), "First");
  row->SecondColTile = MakeTile(row->grid->gameObject(), "Second");
  row->ThirdColTile = MakeTile(row->grid->gameObject(), "Third");
  row->Padding = engine::GameObject::create("Padding", *object);
  return row;
}

}  // namespace quenbrook::home::testing
