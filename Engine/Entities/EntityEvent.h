#pragma once
// Events: every event class derives from CEntityEvent and is copied by the engine through MakeCopy.
#include <Engine/Base/Types.h>
#include <cstddef>
#include <type_traits>

#define EVENTCODE(classid, n) ((SLONG)(((ULONG)(classid) << 16) + (ULONG)(n)))

class ENGINE_API CEntityEvent {
public:
  SLONG ee_slEvent;

  explicit CEntityEvent(SLONG slCode) : ee_slEvent(slCode) {}
  CEntityEvent(const CEntityEvent &) = default;
  CEntityEvent &operator=(const CEntityEvent &) = default;
  virtual ~CEntityEvent() = default;
  virtual CEntityEvent *MakeCopy() const;
  // A number of the event's own that the recorder keeps with its delivery (the points of a score); 0 for
  // events that have none.
  virtual INDEX RecordedValue() const { return 0; }
  // The copies the engine queues come and go with every delivery: their storage is kept for the next
  // ones of that size, so a steady flow of events allocates nothing.
  static void *operator new(size_t size);
  static void operator delete(void *pv, size_t size) noexcept;

  template <class E> bool Is() const { return ee_slEvent == E::Code; }
  // The event as E. Only for the receiver that checked the code.
  template <class E> const E &As() const { return static_cast<const E &>(*this); }
};

// An event class of its own: the code comes from the type, MakeCopy from the copy constructor, so a
// declaration lists only fields with their defaults.
template <class Derived, SLONG slCode>
class TEntityEvent : public CEntityEvent {
public:
  static constexpr SLONG Code = slCode;
  TEntityEvent() : CEntityEvent(slCode) {}
  CEntityEvent *MakeCopy() const override { return new Derived(static_cast<const Derived &>(*this)); }
};

// Resets an event to its defaults, or an enumeration value to 0 (also where 0 is not one of its values).
template <class T>
void ClearToDefault(T &t) {
  if constexpr (std::is_enum_v<T>) t = (T)0;
  else t = T();
}

// Engine events. EVoid and EInternal carry codes of their own that nothing compares.
enum : SLONG {
  EVENTCODE_EVoid = 0x00050000,
  EVENTCODE_EInternal = 0x00050001,
  EVENTCODE_EReturn = 0x00050002,
  EVENTCODE_EBegin = 0x00050003,
  EVENTCODE_ETimer = 0x00050004,
  EVENTCODE_ETouch = 0x00050005,
  EVENTCODE_EPass = 0x00050006,
  EVENTCODE_EBlock = 0x00050007,
  EVENTCODE_EWouldFall = 0x00050008,
  EVENTCODE_ETeleport = 0x00050009,
  EVENTCODE_EPreLevelChange = 0x0005000A,
  EVENTCODE_EPostLevelChange = 0x0005000B,
  EVENTCODE_EStartZoning = 0x0005000C,
  EVENTCODE_EDamage = 0x0005000D,
  EVENTCODE_EDeath = 0x0005000E,
  EVENTCODE_EBreath = 0x0005000F,
};
