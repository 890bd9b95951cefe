#pragma once

// One drawing pass per sprite family; each writes its sprites through the writer.

namespace art {

class SpriteWriter;
class Text;

void drawBodySprites(SpriteWriter& out);
void drawFaceSprites(SpriteWriter& out);
void drawHeadSprites(SpriteWriter& out);
void drawFoodSprites(SpriteWriter& out);
void drawPickupSprites(SpriteWriter& out, Text& text);
void drawFieldSprites(SpriteWriter& out);
void drawLetterSprites(SpriteWriter& out, Text& text);
void drawUiSprites(SpriteWriter& out, Text& text);
void drawIconSprites(SpriteWriter& out, Text& text);
void drawLogoSprites(SpriteWriter& out, Text& text);

// Contact-sheet only: mock game and menu screens built from the sprites already written.
void drawScenePreviews(SpriteWriter& out, Text& text);

}  // namespace art
