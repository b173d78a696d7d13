#pragma once
// A set piece for a scripted sequence: a bus carrying 24 seated characters, each a body on a seat of the
// bus model with a head of its own on the body, idling in a loop. Told to stop it blows apart: whatever
// is parented to it gets a range destruction, every head flies off as debris, explosions go off along
// the seats, and the bus vanishes and goes. It can trail an afterburner behind whatever carries it.
// Level triggers drive it with the global events.
#include <Vorlund/Common/Global.h>

class VL_API CCrateBus : public CMovableModelEntity {
  VL_ENTITY_CLASS(CCrateBus, CMovableModelEntity, 352)
  static constexpr SLONG CLASS_BASIC_EFFECT = (352 << 8) + 1;
  static constexpr SLONG CLASS_PROJECTILE = (352 << 8) + 2;         // listed only
  static constexpr SLONG CLASS_SPAWNER_PROJECTILE = (352 << 8) + 3; // listed only
  static constexpr SLONG MODEL_BODY = (352 << 8) + 10;
  static constexpr SLONG TEXTURE_BODY = (352 << 8) + 11;
  static constexpr SLONG MODEL_BUS = (352 << 8) + 12;
  static constexpr SLONG TEXTURE_BUS = (352 << 8) + 13;
  static constexpr SLONG MODEL_HEAD = (352 << 8) + 14;  // also the debris of a head
  static constexpr SLONG TEXTURE_HEAD = (352 << 8) + 15;

  // Seat i is attachment i of the bus model; its head is attachment 0 of the body seated there.
  static constexpr INDEX ctSeats = 24;
  static constexpr INDEX iHeadAttachment = 0;

  BOOL m_bActive;
  FLOAT m_fExplosionStretch;
  FLOAT m_fSpare;      // read by nothing, kept for the files that hold it
  CTString m_strName;
  INDEX m_iPassengers; // lowered by every passenger explosion; read by nothing
  BOOL m_bAfterburner;
  FLOAT m_fStretch;
  CTFileName m_afnmHeadTexture[ctSeats];

  // Where the effects of a seat go, from the bus in the world's axes (the bus's turn is not applied),
  // at a height of the caller's, all times "Stretch".
  static FLOAT3D SeatOffset(INDEX iSeat, FLOAT fHeight, FLOAT fStretch);
  FLOAT SeatStretch() const;

  void Precache() override;
  CPlacement3D GetLerpedPlacement() const override { return CEntity::GetLerpedPlacement(); }
  const CTString &GetName() const override { return m_strName; }
  BOOL IsTargetable() const override { return TRUE; }
  BOOL IsImportant() const override { return TRUE; }
  void RenderParticles() override;

  // The seated body of a seat and the head on it; none when the bus model lacks them.
  CModelObject *SeatBody(INDEX iSeat);
  CModelObject *SeatHead(INDEX iSeat);
  void SetupPassengers();
  void ExplodePassenger(INDEX iSeat, FLOAT fHeight);
  // The head of a seat thrown off as debris; a debris class that cannot be made leaves the seat out.
  void ThrowHead(INDEX iSeat);
  // The destruction up to the bus vanishing; its end waits 2 s.
  void BlowApart();

  VL_MAIN();
  VL_STATE(WaitBeforeTrail, 1);  // the first 0.1 s: nothing but the timer
  VL_STATE(MainLoop, 2);
  VL_STATE(Destruction, 3);      // a procedure, entered by a jump from the main loop
  VL_STATE(WaitVanished, 4);
};
