#pragma once
// The base of every pick-up: an item model on the common holder that waits for a player to pass through
// it. The kind builds its item event and offers it to the passer; a taken item plays its pick-up sound
// and then hides for good, comes back after its respawn delay, or stays for the players who have not
// taken it yet while the session lets items of its kind stay.
#include <Vorlund/Items/ItemEvents.h>

class CPlayer;

// How a kind shows: the item model with its texture layers (component 0 for none), the flare over it
// and the item model's stretch, from the kind's own components.
struct ItemLook {
  SLONG il_idModel = 0;
  SLONG il_idTexture = 0;
  SLONG il_idReflection = 0;
  SLONG il_idSpecular = 0;
  SLONG il_idBump = 0;
  FLOAT3D il_vFlarePos = FLOAT3D(0, 0, 0);
  FLOAT3D il_vFlareStretch = FLOAT3D(1, 1, 1);
  FLOAT il_fStretch = 1;
};

class VL_API CItem : public CMovableModelEntity {
  VL_ENTITY_CLASS(CItem, CMovableModelEntity, 800)
  static constexpr SLONG MODEL_ITEM = 0x32001;  // the holder every item shows
  // Where the holder carries what the kinds add.
  static constexpr INDEX ITEMHOLDER_ATTACHMENT_ITEM = 0;
  static constexpr INDEX ITEMHOLDER_ATTACHMENT_FLARE = 2;
  // The holder's idle animations loop and go on when asked for again.
  static constexpr ULONG AOF_IDLE = AOF_LOOPING | AOF_NORESTART;
  // A mip factor past every model's last level of detail: the model is not drawn.
  static constexpr FLOAT MIP_FACTOR_HIDDEN = 3.0e38f;

  CTString m_strName;
  CTString m_strDescription;       // each kind writes it at set-up
  FLOAT m_fAmount;                 // what the item gives: points of health or armour, ammunition
  FLOAT m_fRespawnDelay;           // the delay in effect: "Respawn Time", or the kind's default
  FLOAT m_fCustomRespawnTime;      // "Respawn Time"; 0 or less means the kind's default
  BOOL m_bRespawn;
  CEntityPointer m_penTarget;
  BOOL m_bPickupOnce;
  CSoundObject m_soPickUp;
  FLOAT m_fPickSoundLength;        // of the last pick-up sound; the item goes only after it has played
  BOOL m_bDropped;                 // a weapon a player dropped
  INDEX m_ulPickedByMask;          // bit i: the player in slot i took the item while items stay
  BOOL m_bFloating;
  CEntityPointer m_penPredictionPair;

  // ---- engine operations
  SLONG GetUsedMemory() override;
  const CTString &GetName() const override;
  const CTString &GetDescription() const override;
  BOOL IsTargetable() const override;
  BOOL AdjustShadingParameters(FLOAT3D &vLightDirection, COLOR &colLight, COLOR &colAmbient) override;
  void AdjustMipFactor(FLOAT &fMipFactor) override;
  CEntity *GetPredictionPair() override;
  void SetPredictionPair(CEntity *penPair) override;
  FLOAT GetPredictionRange() override;
  // Once, 0.1 s after the start: a kind may give itself the session's rules here, or go away.
  virtual void AdjustDifficulty();

  // ---- what the kinds build their items with
  // The entity's start with an event stays reachable; the one without arguments sets the item up: a
  // model on the holder, passed by bodies, falling unless it floats.
  using CMovableModelEntity::Initialize;
  void Initialize();
  // Initialize, with the holder's idle animation and its collision box of a kind.
  void StartOnHolder(INDEX iAnim, INDEX iBox);
  // The item model on the holder; texture layers of component 0 stay empty.
  void AddItem(ULONG idModel, ULONG idTexture, ULONG idReflection, ULONG idSpecular, ULONG idBump);
  // The same on another attachment of the holder.
  void AddItemSpecial(INDEX iAttachment, ULONG idModel, ULONG idTexture, ULONG idReflection, ULONG idSpecular,
                      ULONG idBump);
  // A part on an attachment of the item model.
  void AddItemAttachment(INDEX iAttachment, ULONG idModel, ULONG idTexture, ULONG idReflection, ULONG idSpecular,
                         ULONG idBump);
  void SetItemAttachmentAnim(INDEX iAttachment, INDEX iAnim);
  // The flare over the item, except on items that come back or that a player dropped.
  void AddFlare(ULONG idModel, ULONG idTexture, const FLOAT3D &vPos, const FLOAT3D &vStretch);
  void StretchItem(const FLOAT3D &vStretch);
  // The item model, the flare of the given components and the stretch of a look.
  void ShowLook(const ItemLook &il, SLONG idFlareModel, SLONG idFlareTexture);
  // The amount truncated to a whole number; held to INDEX's range, 0 for a value that is not a number.
  INDEX AmountGiven() const;
  // A session that does not want items of a kind removes each that no "Target" makes part of the level.
  void GoUnlessNeeded(BOOL bWanted);
  // The respawn delay by the rule of every kind: "Respawn Time" when it is above 0, else the default.
  void SetRespawnDelay(FLOAT fDefault);
  // Marks the player as having taken the item; the mark as it was (TRUE: it had taken it). An entity
  // that is no player in one of the engine's slots leaves no mark and counts as having taken it.
  BOOL MarkPickedBy(CEntity *pen);
  BOOL IsPickedBy(CEntity *pen) const;
  // FALSE in the view of a player who has taken the item, unless such players see its particles.
  BOOL ShowItemParticles();
  // The particles of most kinds: shown while the model is, outside deathmatch, and as ShowItemParticles says.
  BOOL ItemParticlesShown();

  // The passer as a player, when it is of class "Player"; else none.
  static CPlayer *PlayerOf(CEntity *pen);

  // How a kind's pick-up goes on once the kind has refused what it refuses and built its event.
  struct PickUp {
    BOOL pu_bStays = FALSE;                  // the session lets items of the kind stay for the other players
    BOOL pu_bHidesAnyway = FALSE;            // taken, it hides even when it would stay (a dropped weapon)
    const char *pu_strFeedback = nullptr;    // the force-feedback effect for a local taker, or none
    SLONG pu_idSound = 0;                    // the pick-up sound
    SLONG pu_idSoundLength = 0;              // the sound whose length the item waits for; 0: pu_idSound
    FLOAT pu_fVolume = 1.0f;
    const char *pu_strTakenLine = nullptr;   // a console line when taken, or none
  };
  // Offers the event to the passer and ends the kind's ItemCollected: it returns to the item loop, or
  // goes on to ItemReceived when the item is taken and does not stay. The mark of a player is tested
  // before the offer and set only when the player takes the item, so one who refused it may come back.
  void PickUpBy(CEntity *penPasser, const CEntityEvent &eeItem, const PickUp &pu);

  VL_STATE(ItemCollected, 0);             // the kind's pick-up, called with the pass event; overridden
  VL_STATE(ItemLoop, 1);
  VL_STATE(WaitToSettle, 2);              // 0.1 s before the item takes part
  VL_STATE(TakePart, 3);                  // predictable, with the session's rules
  VL_STATE(WaitForPasses, 4);             // until EEnd
  VL_STATE(WaitForPickSound, 5);
  VL_STATE(RemoveItem, 6);
  VL_STATE(ItemReceived, 8);              // taken: hides, and comes back or ends the loop
  VL_STATE(WaitForRespawn, 9);
  VL_STATE(Reappear, 0x0a);
};
