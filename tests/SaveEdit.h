#pragma once
// Finds and rewrites one property of one entity in the bytes of a world save, so that a test (or a
// fuzzer's corpus) can make a save hold what the game never writes. The save's layout: "VLWD", version,
// tick, real time, real-time factor (from version 3 on), next ID, timer number, seed, random state, world
// name, file name, the session block, the players' entity IDs and the background viewer's; "ENTS", the
// count and per entity its ID, library and class; then each entity's chunks in that order, one "PRPS"
// chunk of properties among them (Engine/Entities/Properties.cpp gives its layout). Values are little-endian.
#include <Engine/Base/Types.h>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace saveedit {

// Where a property's value stands, and what the save says of it.
struct PropertyAt {
  size_t pa_posValue = 0;
  ULONG pa_ulType = 0;
  ULONG pa_ulSize = 0;
};

namespace detail {

struct Reader {
  const std::vector<UBYTE> &r_aub;
  size_t r_pos = 0;
  bool r_bOk = true;

  bool Has(size_t ct) const { return r_bOk && r_pos <= r_aub.size() && ct <= r_aub.size() - r_pos; }
  ULONG U32() {
    if (!Has(4)) return r_bOk = false, 0;
    ULONG ul = 0;
    for (int i = 0; i < 4; i++) ul |= (ULONG)r_aub[r_pos + i] << (8 * i);
    r_pos += 4;
    return ul;
  }
  void Skip(size_t ct) {
    if (!Has(ct)) r_bOk = false;
    else r_pos += ct;
  }
  std::string String() {
    const ULONG ul = U32();
    if (!Has(ul)) return r_bOk = false, std::string();
    std::string str(reinterpret_cast<const char *>(r_aub.data()) + r_pos, ul);
    r_pos += ul;
    return str;
  }
  bool ID(const char *strID) {
    if (!Has(4) || memcmp(r_aub.data() + r_pos, strID, 4) != 0) return r_bOk = false;
    r_pos += 4;
    return true;
  }
};

// The entities of a save in the order their chunks follow: ID and class.
inline std::vector<std::pair<ULONG, std::string>> Entities(Reader &r) {
  constexpr size_t ctSessionBytes = 256, ctPlayers = 16;
  std::vector<std::pair<ULONG, std::string>> aen;
  constexpr ULONG ulFirstVersionWithFactor = 3;
  r.ID("VLWD");
  const ULONG ulVersion = r.U32();
  r.Skip(4 + 8 + (ulVersion >= ulFirstVersionWithFactor ? 4 : 0) + 4 + 4 + 4 + 4);
  r.String();
  r.String();
  if (r.U32() != ctSessionBytes) r.r_bOk = false;
  r.Skip(ctSessionBytes + 4 * ctPlayers + 4);
  r.ID("ENTS");
  const ULONG ct = r.U32();
  for (ULONG i = 0; i < ct && r.r_bOk; i++) {
    const ULONG ulID = r.U32();
    r.String();
    aen.emplace_back(ulID, r.String());
  }
  return r.r_bOk ? aen : std::vector<std::pair<ULONG, std::string>>();
}

// Reads a properties chunk at r's place: whether it is one, and, when it holds the property, where.
inline bool PropertiesChunk(Reader &r, const std::string &strClass, ULONG ulProperty, std::optional<PropertyAt> &opa) {
  constexpr ULONG ctMostClasses = 64;
  if (!r.ID("PRPS")) return false;
  const ULONG ctClasses = r.U32();
  if (!r.r_bOk || ctClasses == 0 || ctClasses > ctMostClasses) return false;
  std::string strLast;
  for (ULONG c = 0; c < ctClasses && r.r_bOk; c++) {
    strLast = r.String();
    const ULONG ctProps = r.U32();
    for (ULONG p = 0; p < ctProps && r.r_bOk; p++) {
      const ULONG ulID = r.U32();
      r.U32();
      const ULONG ulType = r.U32();
      const ULONG ulSize = r.U32();
      if (r.r_bOk && ulID == ulProperty && !opa) opa = PropertyAt{r.r_pos, ulType, ulSize};
      r.Skip(ulSize);
    }
  }
  // The most derived class comes last: the chunk is the entity's own.
  return r.r_bOk && strLast == strClass;
}

}  // namespace detail

// The place of property ulProperty (its ID, as the class table gives it) of entity ulEntity; none when the
// save does not hold that entity or that property of it.
inline std::optional<PropertyAt> FindProperty(const std::vector<UBYTE> &aub, ULONG ulEntity, ULONG ulProperty) {
  detail::Reader r{aub};
  const auto aen = detail::Entities(r);
  // Each entity's properties are the first chunk after its predecessor's that reads as one of its class.
  size_t pos = r.r_pos;
  for (const auto &[ulID, strClass] : aen) {
    for (;; pos++) {
      if (pos + 4 > aub.size()) return std::nullopt;
      if (memcmp(aub.data() + pos, "PRPS", 4) != 0) continue;
      detail::Reader rChunk{aub, pos};
      std::optional<PropertyAt> opa;
      if (!detail::PropertiesChunk(rChunk, strClass, ulProperty, opa)) continue;
      if (ulID == ulEntity) return opa;
      pos = rChunk.r_pos;
      break;
    }
  }
  return std::nullopt;
}

// Puts a value of the same size in the place of the property's; FALSE when there is no such property.
inline bool RewriteProperty(std::vector<UBYTE> &aub, ULONG ulEntity, ULONG ulProperty, const std::vector<UBYTE> &aubValue) {
  const std::optional<PropertyAt> opa = FindProperty(aub, ulEntity, ulProperty);
  if (!opa || opa->pa_ulSize != aubValue.size()) return false;
  memcpy(aub.data() + opa->pa_posValue, aubValue.data(), aubValue.size());
  return true;
}

// The bytes of a 32-bit value as a save holds it: an entity pointer's target ID (-1 for none), an
// INDEX, a FLOAT.
template <class T> std::vector<UBYTE> Bytes(T value) {
  static_assert(sizeof(T) == 4, "a save holds these as 32 bits");
  ULONG ul;
  memcpy(&ul, &value, 4);
  return {(UBYTE)ul, (UBYTE)(ul >> 8), (UBYTE)(ul >> 16), (UBYTE)(ul >> 24)};
}

}  // namespace saveedit
