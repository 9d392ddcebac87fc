#pragma once
// The kinds the HUD, the tab bars and the onboarding steps share, declared once for the app.
namespace quenbrook::screens {

// Which parts of the HUD a screen wants.
enum class HUDType : int { TopHUDOnly = 0, TopHUDWithTab = 1, TabOnly = 2 };

// How a bar sizes its items; the tab bar acts only on HorSpaced.
enum class ResizeType : int { Full = 0, WidthOnly = 1, HeightOnly = 2, HorSpaced = 3, None = 4 };

// Where an item sits in its row, or where something points.
enum class DisplayDirection : int { Left = 0, Right = 1, Bottom = 2, Top = 3, Center = 4 };

}  // namespace quenbrook::screens
