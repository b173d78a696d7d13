#pragma once
// Texture mappings as the world's transformation rows hold them (CTextureTransformation::tt_afMapping):
// U = s*m[0] + t*m[1] + m[4], V = s*m[2] + t*m[3] + m[5], s and t being the polygon's texture axes.
// The designer's form gives stretches, rotations in degrees and offsets; FromUI turns it into that form.
#include <Engine/Base/Types.h>

struct ENGINE_API CMappingDefinitionUI {
  FLOAT mdui_fUStretch = 1.0f;
  FLOAT mdui_fVStretch = 1.0f;
  ANGLE mdui_aURotation = 0.0f;  // turns the U axis from s toward t
  ANGLE mdui_aVRotation = 0.0f;  // turns the V axis from t toward -s
  FLOAT mdui_fUOffset = 0.0f;
  FLOAT mdui_fVOffset = 0.0f;
};

struct ENGINE_API CMappingDefinition {
  // Writes all six values of a mapping from its designer's form. A zero stretch is taken as 1.
  static void FromUI(const CMappingDefinitionUI &mdui, FLOAT (&afMapping)[6]);
};
