// What the level logic asks of the engine beyond its basics: a copy made in the world is an entity of
// its own, every property copied and its machine running on from where the original stood. Played
// with the module's own classes: the trigger, the sound holder and the environment marker.
#include "Harness.h"
#include <Engine/World/LevelFile.h>
#include <Vorlund/Logic/SoundHolder.h>
#include <Vorlund/Logic/Trigger.h>
#include <Vorlund/World/EnvironmentMarker.h>
#include <string>

namespace {

class EngineServices : public EngineTest {
protected:
  void Level(const std::string &strBody) { ParseLevel_t(*m_pwo, ("vorlund-level 1\n" + strBody).c_str(), "Levels\\Test.lvl"); }
  CEntity *Named(const char *strName) { return m_pwo->EntityWithName(strName); }
  static CPlacement3D At(const FLOAT3D &v) { return CPlacement3D(v, ANGLE3D(0, 0, 0)); }
  CEntity *CopyOf(CEntity *pen, const FLOAT3D &v = FLOAT3D(10, 0, 0)) { return m_pwo->CopyEntityInWorld(*pen, At(v), TRUE); }
  size_t TriggersTo(const char *strName) const {
    return EventsTo(m_pwo->EntityWithName(strName), ETrigger::Code).size();
  }
};

constexpr char strTwoTargets[] = R"(entity "Classes\EventListener.ecl"
  "Name" = "A"
end
entity "Classes\EventListener.ecl"
  "Name" = "B"
end
entity "Classes\Trigger.ecl"
  "Name" = "T"
  "Target 01" = @"A"
  "Wait" = 1
  "Message" = "Original"
end
)";

// A copy made while the original waits to fire goes on waiting by its own timer and fires on its own.
TEST_F(EngineServices, CopyRunsOnFromWhereTheOriginalStoodByItsOwnTimer) {
  Level(strTwoTargets);
  m_pwo->RunTicks(3);
  auto *ptrOriginal = static_cast<CTrigger *>(Named("T"));
  ptrOriginal->SendEvent(ETrigger());
  m_pwo->RunTicks(10);
  auto *ptrCopy = static_cast<CTrigger *>(CopyOf(ptrOriginal));
  ASSERT_NE(ptrCopy, ptrOriginal);
  EXPECT_EQ(ptrCopy->GetPlacement().pl_PositionVector, FLOAT3D(10, 0, 0));
  EXPECT_EQ(ptrCopy->en_stslStateStack.size(), ptrOriginal->en_stslStateStack.size());
  EXPECT_EQ(ptrCopy->en_timeTimer, ptrOriginal->en_timeTimer);
  ptrCopy->m_apenTarget[0] = Named("B");
  m_pwo->RunTicks(15);
  EXPECT_EQ(TriggersTo("A"), 1u);
  EXPECT_EQ(TriggersTo("B"), 1u);
  // Both go on living and firing, each for itself.
  ptrCopy->SendEvent(ETrigger());
  m_pwo->RunTicks(25);
  EXPECT_EQ(TriggersTo("A"), 1u);
  EXPECT_EQ(TriggersTo("B"), 2u);
}

// Strings, array elements, enumerations and entity pointers are the copy's own: changing them leaves
// the original as it was, and a pointer the copy took holds its entity on.
TEST_F(EngineServices, CopysPropertiesAreItsOwn) {
  Level(strTwoTargets);
  auto *ptrOriginal = static_cast<CTrigger *>(Named("T"));
  CEntity *penA = Named("A");
  const INDEX ctReferences = penA->GetReferenceCount();
  auto *ptrCopy = static_cast<CTrigger *>(CopyOf(ptrOriginal));
  EXPECT_EQ(penA->GetReferenceCount(), ctReferences + 1);
  EXPECT_EQ(ptrCopy->m_strMessage, "Original");
  EXPECT_EQ(ptrCopy->m_apenTarget[0].ep_pen, penA);
  EXPECT_FLOAT_EQ(ptrCopy->m_fWaitTime, 1.0f);

  ptrCopy->m_strMessage = "Copy";
  ptrCopy->m_strName = "T copy";
  ptrCopy->m_apenTarget[0] = nullptr;
  ptrCopy->m_aeetTarget[3] = EET_STOP;
  ptrCopy->m_fWaitTime = 4.0f;
  EXPECT_EQ(ptrOriginal->m_strMessage, "Original");
  EXPECT_EQ(ptrOriginal->m_strName, "T");
  EXPECT_EQ(ptrOriginal->m_apenTarget[0].ep_pen, penA);
  EXPECT_EQ(ptrOriginal->m_aeetTarget[3], EET_TRIGGER);
  EXPECT_FLOAT_EQ(ptrOriginal->m_fWaitTime, 1.0f);
  EXPECT_EQ(penA->GetReferenceCount(), ctReferences);
  EXPECT_EQ(Named("T copy"), ptrCopy);
}

// The health lives outside the property table; the copy is as hurt as the original was, and hurting
// one leaves the other alone.
TEST_F(EngineServices, CopyTakesTheOriginalsHealth) {
  Level(strTwoTargets);
  CEntity *penOriginal = Named("T");
  auto *plenOriginal = static_cast<CLiveEntity *>(penOriginal);
  plenOriginal->SetHealth(17.0f);
  auto *plenCopy = static_cast<CLiveEntity *>(CopyOf(penOriginal));
  EXPECT_FLOAT_EQ(plenCopy->GetHealth(), 17.0f);
  plenCopy->SetHealth(3.0f);
  EXPECT_FLOAT_EQ(plenOriginal->GetHealth(), 17.0f);
}

// The copy's sound object plays for the copy: stopping one leaves the other playing.
TEST_F(EngineServices, CopyPlaysAndStopsItsOwnSound) {
  Level("entity \"Classes\\SoundHolder.ecl\"\n  \"Name\" = \"S\"\n  \"Sound\" = \"Sounds\\Wind.wav\"\n  \"Auto start\" = true\nend\n");
  m_pwo->RunTicks(12);
  auto *pshOriginal = static_cast<CSoundHolder *>(Named("S"));
  ASSERT_TRUE(pshOriginal->m_soSound.IsPlaying());
  auto *pshCopy = static_cast<CSoundHolder *>(CopyOf(pshOriginal));
  EXPECT_EQ(pshCopy->m_soSound.so_penEntity, pshCopy);
  EXPECT_EQ(pshOriginal->m_soSound.so_penEntity, pshOriginal);
  EXPECT_TRUE(pshCopy->m_soSound.IsPlaying());
  pshCopy->SendEvent(EStop());
  m_pwo->RunTicks(1);
  EXPECT_FALSE(pshCopy->m_soSound.IsPlaying());
  EXPECT_TRUE(pshOriginal->m_soSound.IsPlaying());
}

// The entity's model and a model held in a property are copied as models: a change to the copy's is
// not seen in the original's.
TEST_F(EngineServices, CopyHasModelsOfItsOwn) {
  Level("entity \"Classes\\EnvironmentMarker.ecl\"\n  \"Name\" = \"E\"\nend\n");
  auto *pemOriginal = static_cast<CEnvironmentMarker *>(Named("E"));
  ASSERT_NE(pemOriginal->GetModelObject(), nullptr);
  auto *pemCopy = static_cast<CEnvironmentMarker *>(CopyOf(pemOriginal));
  ASSERT_NE(pemCopy->GetModelObject(), nullptr);
  EXPECT_NE(pemCopy->GetModelObject(), pemOriginal->GetModelObject());
  EXPECT_EQ(pemCopy->GetModelObject()->GetName(), pemOriginal->GetModelObject()->GetName());
  EXPECT_EQ(pemCopy->m_moModel.GetName(), pemOriginal->m_moModel.GetName());
  pemCopy->GetModelObject()->StretchModel(FLOAT3D(2, 2, 2));
  pemCopy->m_moModel.StretchModel(FLOAT3D(3, 3, 3));
  EXPECT_EQ(pemOriginal->GetModelObject()->mo_Stretch, FLOAT3D(1, 1, 1));
  EXPECT_EQ(pemOriginal->m_moModel.mo_Stretch, FLOAT3D(1, 1, 1));
}

// With its descendants, the copy takes copies of the original's children along, placed as they were
// placed to it; the original keeps its own.
TEST_F(EngineServices, CopyWithDescendantsTakesCopiesOfTheChildren) {
  Level(strTwoTargets);
  CEntity *penParent = Named("T");
  CEntity *penChild = Named("A");
  penChild->SetPlacement(At(FLOAT3D(0, 2, 0)));
  penChild->SetParent(penParent);
  CEntity *penCopy = CopyOf(penParent);
  ASSERT_EQ(penCopy->en_apenChildren.size(), 1u);
  CEntity *penChildCopy = penCopy->en_apenChildren[0];
  EXPECT_NE(penChildCopy, penChild);
  EXPECT_EQ(penChildCopy->GetName(), "A");
  EXPECT_EQ(penChildCopy->GetPlacement().pl_PositionVector, FLOAT3D(10, 2, 0));
  ASSERT_EQ(penParent->en_apenChildren.size(), 1u);
  EXPECT_EQ(penParent->en_apenChildren[0], penChild);
}

}  // namespace
