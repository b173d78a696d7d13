#pragma once
// An emitter's fields and used count alike in two emitters: what a copy and a save round trip keep.
#include <Vorlund/Particles/Emiter.h>
#include <gtest/gtest.h>

inline void ExpectSameEmiterFields(const CEmiter &em, const CEmiter &emExpected) {
  EXPECT_EQ(em.em_bActive, emExpected.em_bActive);
  EXPECT_EQ(em.em_iType, emExpected.em_iType);
  EXPECT_EQ(em.em_tmStart, emExpected.em_tmStart);
  EXPECT_EQ(em.em_tmReserved, emExpected.em_tmReserved);
  EXPECT_EQ(em.em_vGravity, emExpected.em_vGravity);
  EXPECT_EQ(em.em_colMultiply, emExpected.em_colMultiply);
  EXPECT_EQ(em.em_iGradientRow, emExpected.em_iGradientRow);
  EXPECT_EQ(em.Count(), emExpected.Count());
}
