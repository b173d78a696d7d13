// What the controller and the flashlight share: how they find the player and its weapons, and their save
// chunk.
#include <Vorlund/CutScenes/PlayerAddOns.h>
#include <array>

void FindPlayerAndWeapons(CEntity &enSearcher, CEntityPointer &penPlayer, CEntityPointer &penWeapons) {
  CWorld *pwo = enSearcher.GetWorld();
  if (pwo == nullptr) return;
  pwo->ForEachEntity([&](CEntity *pen) {
    if (pen->IsOfClass(vl::names::PlayerWeapons)) penWeapons = pen;
    if (pen->IsOfClass(vl::names::Player)) penPlayer = pen;
  });
}

BOOL vl::addons::SearchIfGone(CEntity &enSearcher, CEntityPointer &penPlayer, CEntityPointer &penWeapons) {
  if (!IsGone(penPlayer) && !IsGone(penWeapons)) return FALSE;
  FindPlayerAndWeapons(enSearcher, penPlayer, penWeapons);
  return TRUE;
}

namespace {

constexpr char DEAD_CHUNK_ID[] = "DEAD";
constexpr size_t DEAD_CHUNK_VALUES = 256;
constexpr ULONG DEAD_CHUNK_VALUE = 256;
constexpr size_t DEAD_CHUNK_BYTES = DEAD_CHUNK_VALUES * 4;

// The integers as the stream writes them, little-endian, made once.
constexpr std::array<UBYTE, DEAD_CHUNK_BYTES> DeadChunkBytes() {
  std::array<UBYTE, DEAD_CHUNK_BYTES> aub{};
  for (size_t i = 0; i < DEAD_CHUNK_BYTES; i++) aub[i] = (UBYTE)(DEAD_CHUNK_VALUE >> (8 * (i % 4)));
  return aub;
}
constexpr std::array<UBYTE, DEAD_CHUNK_BYTES> _aubDeadChunk = DeadChunkBytes();

}  // namespace

void vl::addons::WriteDeadChunk_t(CTStream &strm) {
  strm.WriteID_t(DEAD_CHUNK_ID);
  strm.WriteRawChunk_t(_aubDeadChunk.data(), _aubDeadChunk.size());
}

// The values were never compared with anything; they are only stepped over.
void vl::addons::ReadDeadChunk_t(CTStream &strm) {
  strm.ExpectID_t(DEAD_CHUNK_ID);
  std::array<UBYTE, DEAD_CHUNK_BYTES> aub;
  strm.ReadRawChunk_t(aub.data(), aub.size());
}
