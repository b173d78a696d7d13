#pragma once
// A small particle system an entity embeds by value: the owner adds particles, steps them once a tick from
// its particle hook, has them drawn by the renderer of the emitter's type and saves them with itself in the
// chunk "EMT0". Particles lie in one array of plain records, so a step is one pass, a death a swap with the
// last one and the save one raw block.
#include <Vorlund/Common/Global.h>
#include <bit>
#include <memory>
#include <type_traits>

// One particle, 68 bytes: the order of the fields is the order of its saved record.
class VL_API CEmittedParticle {
public:
  FLOAT3D ep_vLastPos;  // before the latest step: renderers interpolate from it
  FLOAT3D ep_vPos;      // absolute
  FLOAT ep_fLastRot = 0.0f;
  FLOAT ep_fRot = 0.0f;  // of its square, degrees
  FLOAT ep_fRotSpeed = 0.0f;
  FLOAT3D ep_vSpeed;
  COLOR ep_colLast = 0;
  COLOR ep_col = 0xFFFFFFFF;
  FLOAT ep_tmBirth = -1.0f;  // its birth; negative: an empty slot, no particle
  FLOAT ep_tmLife = 1.0f;
  FLOAT ep_fSize = 1.0f;     // the size the renderer draws

  static constexpr size_t RECORD_BYTES = 68;
  // The whole record, byte for byte.
  CEmittedParticle &operator=(const CEmittedParticle &) = default;
  void Write_t(CTStream &strm) const { strm.WriteRawChunk_t(this, RECORD_BYTES); }
  void Read_t(CTStream &strm) { strm.ReadRawChunk_t(this, RECORD_BYTES); }
};
// Saved as it is held, so its layout is the record's and the host must hold numbers little-endian.
static_assert(sizeof(CEmittedParticle) == CEmittedParticle::RECORD_BYTES && std::is_standard_layout_v<CEmittedParticle> &&
              std::is_trivially_copyable_v<CEmittedParticle> && std::endian::native == std::endian::little);

// The renderer an emitter's type names; any other type draws nothing.
enum EmiterType : INDEX {
  ET_AIR_ELEMENTAL = 1,
  ET_SUMMONER_STAFF = 2,
  ET_FIREWORKS01 = 3,
};

class VL_API CEmiter {
public:
  static constexpr INDEX ALLOCATION_STEP = 256;
  // The chunk's header after its ID: count, type, two times, gravity, colour and gradient row.
  static constexpr size_t HEADER_BYTES = 36;

  INDEX em_iType = ET_AIR_ELEMENTAL;
  BOOL em_bActive = FALSE;                 // only an active emitter is saved
  FLOAT em_tmStart = -1.0f;                // the latest Initialize
  FLOAT em_tmReserved = 0.0f;              // kept through saves, read by nothing
  FLOAT3D em_vGravity = FLOAT3D(0, 1, 0);  // added to each particle's speed every step
  COLOR em_colMultiply = 0xFFFFFFFF;       // the fireworks renderer's multiplier
  INDEX em_iGradientRow = 0;               // the row of the fireworks renderer's colour gradient

  CEmiter() = default;
  // Frees the particles and leaves nothing allocated.
  ~CEmiter();
  CEmiter(const CEmiter &) = delete;
  // Takes the source's fields and a copy of every allocated record, byte for byte, in new storage (so a
  // copy onto itself keeps its particles); a source without storage leaves none and no particles.
  CEmiter &operator=(const CEmiter &emSource);

  void Initialize(CEntity *pen);
  // The owner's pull: its gravity for a movable entity, else (0, -10, 0).
  static FLOAT3D GetGravity(CEntity *pen);
  void AddParticle(const FLOAT3D &vPos, const FLOAT3D &vSpeed, FLOAT fRot, FLOAT fRotSpeed, FLOAT tmBirth,
                   FLOAT fLife, FLOAT fStretch, COLOR colColor);
  // One step of one tick quantum, however long ago the last one was; the dead go first.
  void AnimateParticles();
  void RenderParticles();
  void Write_t(CTStream &strm) const;
  void Read_t(CTStream &strm);

  // The particles 0 to Count() - 1; an element may be an empty slot.
  INDEX Count() const { return em_ctUsed; }
  INDEX Allocated() const { return em_ctAllocated; }
  CEmittedParticle &operator[](INDEX i) { return em_aepParticles[i]; }
  const CEmittedParticle &operator[](INDEX i) const { return em_aepParticles[i]; }

private:
  std::unique_ptr<CEmittedParticle[]> em_aepParticles;
  INDEX em_ctAllocated = 0;
  INDEX em_ctUsed = 0;
  // Grows, in whole steps, to hold at least that many; keeps what the used count covers.
  void Reserve(INDEX ct);
};

// The emitter of a class follows its entity in a chunk of its own, after what the base saves: the
// class's Write_t and Read_t, bound in one line.
#define VL_EMITTER_SAVED_AFTER(Class, Base)                                                                    \
  void Class::Write_t(CTStream *ostr) {                                                                        \
    Base::Write_t(ostr);                                                                                       \
    m_emEmiter.Write_t(*ostr);                                                                                 \
  }                                                                                                            \
  void Class::Read_t(CTStream *istr) {                                                                         \
    Base::Read_t(istr);                                                                                        \
    m_emEmiter.Read_t(*istr);                                                                                  \
  }
