/*
 * Offers the lane battle's screens picture fitting, the nickname document and the player's avatar,
 * mostly by forwarding to shared helpers. ShowOwnRenderedAvatar combines them, cropping and sizing
 * the picture in a callback.
 */
#include "games/lane/core/HC_Util.h"

#include "engine/ui/TextureWidget.h"
#include "framework/UtilJson.h"
#include "games/mini/common/PictureFit.h"
#include "social/AvatarDisplay.h"

namespace jollivo::lane::Hornclash {

void HC_Util::SetObjectBySize(int iSize, engine::GameObject& object) { common::PictureFit::SetObjectBySize(iSize, object); }

void HC_Util::SetObjectBySizeHeight(int iSize, engine::GameObject& object) {
  common::PictureFit::SetObjectBySizeHeight(iSize, object);
}

std::shared_ptr<engine::Texture> HC_Util::EmptySpacesRemovalFromTexture(const std::shared_ptr<engine::Texture>& texture) {
  return common::PictureFit::EmptySpacesRemovalFromTexture(texture);
}

vintor::JsonObjectPtr HC_Util::NickNamesJson() { return vintor::Util::DeSerializeJsonDocFromResource("Hornclash/NickNames"); }

void HC_Util::ShowOwnRenderedAvatar(const engine::Handle<engine::ui::TextureWidget>& target, int height) {
  quenbrook::AvatarDisplay::FetchAvatarRender(true, [target, height](std::shared_ptr<engine::Texture> picture) {
    // The picture can arrive after the screen has closed, so the widget's handle is tested at that
    // time.
    if (!target || !picture) return;
    // Cropping comes before sizing because the fit works from the natural size; the transparent
    // border would otherwise count toward the height.
    target->setTexture(EmptySpacesRemovalFromTexture(picture));
    SetObjectBySizeHeight(height, target->gameObject());
  });
}

}  // namespace jollivo::lane::Hornclash
