#include <Vorlund/Particles/Particles.h>
#include <cmath>

#define VL_DEFINE_PARTICLE_TEXTURE(name, file) CTextureObject name;
VL_PARTICLE_TEXTURES(VL_DEFINE_PARTICLE_TEXTURE)
#undef VL_DEFINE_PARTICLE_TEXTURE

FLOAT ParticleRandomTimes[CT_PARTICLE_RANDOM];
FLOAT ParticleRandomPositions[CT_PARTICLE_RANDOM][3];
UBYTE ParticleRandomColours[CT_PARTICLE_RANDOM][3];
std::vector<FLOAT3D> ParticleModelVertices;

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

// The stars and the first bubbles add their light and glow with their alpha; the rest blend.
struct ParticleTextureSetup {
  CTextureObject *pts_pto = nullptr;
  ParticleBlendType pts_pbt = PBT_ADD;
  ParticleBlendType pts_pbtGlow = PBT_ADDALPHA;
};
constexpr ParticleTextureSetup Blended(CTextureObject *pto) {
  return {.pts_pto = pto, .pts_pbt = PBT_BLEND, .pts_pbtGlow = PBT_BLEND};
}
// By ParticleTexture value, 1 to 15.
const ParticleTextureSetup _aptsSetups[] = {
  {.pts_pto = &texItemStar01}, {.pts_pto = &texItemStar02}, {.pts_pto = &texItemStar03},
  {.pts_pto = &texItemStar04}, {.pts_pto = &texItemStar05}, {.pts_pto = &texItemStar06},
  {.pts_pto = &texItemStar07}, {.pts_pto = &texItemStar08}, {.pts_pto = &texBoubble01},
  {.pts_pto = &texBoubble02},  Blended(&texBoubble03),      Blended(&texBoubble03),
  Blended(&texSand),           Blended(&texWater),          Blended(&texLava),
};

void Setup(ParticleTexture pt, BOOL bGlow) {
  if (pt >= PT_STAR01 && pt <= PT_LAVAFLOW) {
    const ParticleTextureSetup &pts = _aptsSetups[pt - PT_STAR01];
    Particle_PrepareTexture(pts.pts_pto, bGlow ? pts.pts_pbtGlow : pts.pts_pbt);
  }
  Particle_SetTexturePart(512, 512, 0, 0);
}

}  // namespace

namespace {
// The classes that started the library and have not closed it yet.
INDEX _ctParticleUsers = 0;
}  // namespace

void InitParticles() {
  // Every start loads the files again and draws new tables, so a level that brings a class of its own
  // sees the textures as its data gives them.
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
  // Only a start that loaded everything counts, so that its class's close does not empty what the
  // other classes still draw with.
  _ctParticleUsers++;
}

// A close with no start before it has nothing to release.
void CloseParticles() {
  if (_ctParticleUsers == 0) return;
  if (--_ctParticleUsers > 0) return;
  for (const ParticleTextureEntry &pte : _aptTextures) pte.pte_pto->SetData(nullptr);
}

void SetupParticleTexture(ParticleTexture pt) { Setup(pt, FALSE); }
void SetupParticleTextureGlow(ParticleTexture pt) { Setup(pt, TRUE); }

void SnapToGrid(FLOAT &fValue, FLOAT fStep) { fValue = fStep * std::floor(fValue / fStep + 0.5f); }
