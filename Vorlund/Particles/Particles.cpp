#include <Vorlund/Particles/Particles.h>
#include <cmath>

#define VL_DEFINE_PARTICLE_TEXTURE(name, file) CTextureObject name;
VL_PARTICLE_TEXTURES(VL_DEFINE_PARTICLE_TEXTURE)
#undef VL_DEFINE_PARTICLE_TEXTURE

FLOAT ParticleRandomTimes[CT_PARTICLE_RANDOM];
FLOAT ParticleRandomPositions[CT_PARTICLE_RANDOM][3];
UBYTE ParticleRandomColours[CT_PARTICLE_RANDOM][3];

namespace {

struct ParticleTextureEntry {
  CTextureObject *pte_pto;
  const char *pte_strFile;
};
#define VL_PARTICLE_TEXTURE_ENTRY(name, file) {&name, file},
const ParticleTextureEntry _aptTextures[] = {VL_PARTICLE_TEXTURES(VL_PARTICLE_TEXTURE_ENTRY)};
#undef VL_PARTICLE_TEXTURE_ENTRY

#define VL_PARTICLE_FORCED_ENTRY(name) &name,
CTextureObject *const _aptoForced[] = {VL_PARTICLE_FORCED_TEXTURES(VL_PARTICLE_FORCED_ENTRY)};
#undef VL_PARTICLE_FORCED_ENTRY

FLOAT RandomRatio() { return (FLOAT)Rand15() / 32767.0f; }

// Seven draws per entry, so that entry i of every table comes from one step; the generator is not
// seeded here.
void FillParticleRandomTables() {
  for (INDEX i = 0; i < CT_PARTICLE_RANDOM; i++) {
    ParticleRandomTimes[i] = RandomRatio() * 10.0f;
    ParticleRandomPositions[i][0] = RandomRatio() - 0.5f;
    ParticleRandomPositions[i][1] = RandomRatio() - 0.5f;
    ParticleRandomPositions[i][2] = RandomRatio() - 0.5f;
    ParticleRandomColours[i][0] = (UBYTE)(RandomRatio() * 255.0f);
    ParticleRandomColours[i][1] = (UBYTE)(RandomRatio() * 255.0f);
    ParticleRandomColours[i][2] = (UBYTE)(RandomRatio() * 255.0f);
  }
}

struct ParticleTextureSetup {
  CTextureObject *pts_pto;
  ParticleBlendType pts_pbt;
  ParticleBlendType pts_pbtGlow;
};
// By ParticleTexture value, 1 to 15.
const ParticleTextureSetup _aptsSetups[] = {
  {&texItemStar01, PBT_ADD, PBT_ADDALPHA}, {&texItemStar02, PBT_ADD, PBT_ADDALPHA},
  {&texItemStar03, PBT_ADD, PBT_ADDALPHA}, {&texItemStar04, PBT_ADD, PBT_ADDALPHA},
  {&texItemStar05, PBT_ADD, PBT_ADDALPHA}, {&texItemStar06, PBT_ADD, PBT_ADDALPHA},
  {&texItemStar07, PBT_ADD, PBT_ADDALPHA}, {&texItemStar08, PBT_ADD, PBT_ADDALPHA},
  {&texBoubble01, PBT_ADD, PBT_ADDALPHA},  {&texBoubble02, PBT_ADD, PBT_ADDALPHA},
  {&texBoubble03, PBT_BLEND, PBT_BLEND},   {&texBoubble03, PBT_BLEND, PBT_BLEND},
  {&texSand, PBT_BLEND, PBT_BLEND},        {&texWater, PBT_BLEND, PBT_BLEND},
  {&texLava, PBT_BLEND, PBT_BLEND},
};

void Setup(ParticleTexture pt, BOOL bGlow) {
  if (pt >= PT_STAR01 && pt <= PT_LAVAFLOW) {
    const ParticleTextureSetup &pts = _aptsSetups[pt - PT_STAR01];
    Particle_PrepareTexture(pts.pts_pto, bGlow ? pts.pts_pbtGlow : pts.pts_pbt);
  }
  Particle_SetTexturePart(512, 512, 0, 0);
}

}  // namespace

void InitParticles() {
  for (const ParticleTextureEntry &pte : _aptTextures) {
    try {
      pte.pte_pto->SetData_t(CTFileName(pte.pte_strFile));
    } catch (const CEngineError &err) {
      FatalError(TRANS("KRENAL.dll Unable to obtain texture: %s"), err.what());
    }
  }
  for (CTextureObject *pto : _aptoForced) {
    if (pto->GetData() != nullptr) pto->GetData()->Force(TXF_STATICREADABLE);
  }
  FillParticleRandomTables();
}

void CloseParticles() {
  for (const ParticleTextureEntry &pte : _aptTextures) pte.pte_pto->SetData(nullptr);
}

void SetupParticleTexture(ParticleTexture pt) { Setup(pt, FALSE); }
void SetupParticleTextureGlow(ParticleTexture pt) { Setup(pt, TRUE); }

void SnapToGrid(FLOAT &fValue, FLOAT fStep) { fValue = fStep * std::floor(fValue / fStep + 0.5f); }
