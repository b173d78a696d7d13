#pragma once
// A counted reference to an entity: holding one keeps the entity object alive.
#include <Engine/Base/Types.h>

class CEntity;

class ENGINE_API CEntityPointer {
public:
  CEntity *ep_pen = nullptr;

  CEntityPointer() = default;
  CEntityPointer(CEntity *pen);
  CEntityPointer(const CEntityPointer &other) : CEntityPointer(other.ep_pen) {}
  CEntityPointer(CEntityPointer &&other) noexcept : ep_pen(other.ep_pen) { other.ep_pen = nullptr; }
  ~CEntityPointer();
  // Takes the new reference before releasing the old one, so self-assignment is safe.
  CEntityPointer &operator=(CEntity *pen);
  CEntityPointer &operator=(const CEntityPointer &other) { return *this = other.ep_pen; }
  CEntityPointer &operator=(CEntityPointer &&other) noexcept;

  CEntity *operator->() const { return ep_pen; }
  CEntity &operator*() const { return *ep_pen; }
  operator CEntity *() const { return ep_pen; }
  CEntity *get() const { return ep_pen; }
};
