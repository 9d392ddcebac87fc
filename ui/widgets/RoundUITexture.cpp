/*
 * Draws a texture, or the part uvRect picks, as one quad or as the rounded mesh. Update and
 * makePixelPerfect count an odd side as one pixel longer, and drawingDimensions takes the spare
 * texel off again. setMainTexture, setMaterial and setShader put mPMA back to -1, and
 * premultipliedAlpha works the answer out at its next call.
 */
#include "ui/widgets/RoundUITexture.h"

#include <utility>

#include "ui/widgets/RoundedMesh.h"

namespace quenbrook::widgets {

using engine::Vector4;

void RoundUITexture::setFixedAspect(bool value) {
  if (mFixedAspect == value) return;
  mFixedAspect = value;
  drawRegion_ = {0, 0, 1, 1};
}

void RoundUITexture::setMainTexture(std::shared_ptr<engine::Texture> texture) {
  if (texture == this->texture()) return;
  setTexture(std::move(texture));
  mPMA = -1;
}

void RoundUITexture::setMaterial(std::string material, std::string materialShader) {
  if (material == materialName && materialShader == shaderName) return;
  engine::DrawChanges::mark();
  materialName = std::move(material);
  shaderName = std::move(materialShader);
  mPMA = -1;
}

void RoundUITexture::setShader(std::string shader) {
  // The same shader name still goes through while a material is set, because the material has to
  // be cleared.
  if (shader == shaderName && materialName.empty()) return;
  engine::DrawChanges::mark();
  materialName.clear();
  shaderName = std::move(shader);
  mPMA = -1;
}

const std::string& RoundUITexture::shader() {
  // mPMA needs no reset here: an empty name and the default one both lack the text
  // premultipliedAlpha searches for.
  if (shaderName.empty()) shaderName = kDefaultShader;
  return shaderName;
}

bool RoundUITexture::premultipliedAlpha() const {
  if (mPMA < 0) mPMA = !materialName.empty() && shaderName.find(kPremultipliedShader) != std::string::npos ? 1 : 0;
  return mPMA == 1;
}

void RoundUITexture::Update() {
  const auto& t = texture();
  if (!mFixedAspect || !t || t->height() <= 0) return;
  // A 101 x 51 texture gives 102 / 52, about 1.96, the aspect of the size makePixelPerfect sets.
  const float a = float(t->width() + t->width() % 2) / float(t->height() + t->height() % 2);
  drawRegion_ = FixedAspectRegion(a, float(width()), float(height()));
}

void RoundUITexture::makePixelPerfect() {
  Widget::makePixelPerfect();
  if (const auto& t = texture()) setSize(t->width() + t->width() % 2, t->height() + t->height() % 2);
}

Vector4 RoundUITexture::drawingDimensions() const {
  Vector4 r = LocalRect(*this);
  // For a texture 101 wide in a widget 102 wide the right edge moves in by 102 / 101, about 1.01.
  // Empty textures are skipped, as their size is a divisor.
  if (const auto& t = texture(); t && t->width() > 0 && t->height() > 0) {
    // An odd texture is drawn one texel short of the even widget, as it was sized.
    r.z -= float(t->width() % 2) * float(width()) / float(t->width());
    r.w -= float(t->height() % 2) * float(height()) / float(t->height());
  }
  const float fw = mFixedAspect ? 0 : border->x + border->z, fh = mFixedAspect ? 0 : border->y + border->w;
  return ApplyDrawRegion(r, drawRegion_, fw, fh);
}

void RoundUITexture::fill(std::vector<engine::Vector3>& vertices, std::vector<engine::Vector2>& uvs,
                          std::vector<engine::Color>& colors) const {
  if (!texture()) return;
  engine::Color color = drawColor();
  // White at alpha 0.5 becomes 0.5 in all four channels; alpha itself is not multiplied.
  if (premultipliedAlpha()) color = {color.r * color.a, color.g * color.a, color.b * color.a, color.a};
  const Vector4 rect = drawingDimensions();
  const Vector4 uv{uvRect->xMin(), uvRect->yMin(), uvRect->xMax(), uvRect->yMax()};
  if (mRound > 0) {
    AppendRoundedRect(vertices, uvs, colors, rect, uv, color, mRound);
    return;
  }
  addQuad(vertices, uvs, colors, {rect.x, rect.y}, {rect.z, rect.w}, {uv.x, uv.y}, {uv.z, uv.w}, color);
}

}  // namespace quenbrook::widgets
