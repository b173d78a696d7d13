// A player that prints every item offered to it before it answers as the player does.
#include <Vorlund/Items/ItemEvents.h>
#include <Vorlund/Player/Player.h>

// Prints an offered item and then hands the same event to CPlayer::ReceiveItem, which decides the
// outcome. It is registered under the player's own class name and adds no properties or states to
// those of CPlayer.
class VL_API CItemPlayerStandin : public CPlayer {
  VL_ENTITY_CLASS(CItemPlayerStandin, CPlayer, 9440)
  BOOL ReceiveItem(const CEntityEvent &ee) override {
    // An event of a type not listed in this chain prints nothing but still reaches the base class.
    if (ee.Is<EHealth>()) {
      CPrintF("offered: health %g%s\n", (double)ee.As<EHealth>().fAmount, ee.As<EHealth>().bOverTop ? " over top" : "");
    } else if (ee.Is<EArmor>()) {
      CPrintF("offered: armor %g%s\n", (double)ee.As<EArmor>().fAmount, ee.As<EArmor>().bOverTop ? " over top" : "");
    } else if (ee.Is<EKey>()) {
      CPrintF("offered: key %d\n", (int)ee.As<EKey>().eKeyType);
    } else if (ee.Is<EMessageItem>()) {
      CPrintF("offered: message \"%s\"\n", ee.As<EMessageItem>().fnmMessage.c_str());
    } else if (ee.Is<EPowerUp>()) {
      CPrintF("offered: power-up %d fuel %d\n", (int)ee.As<EPowerUp>().ePowerUpType, (int)ee.As<EPowerUp>().iJetpackFuel);
    }
    // The base's answer is returned unchanged, so a printed line means offered, not taken.
    return CPlayer::ReceiveItem(ee);
  }
};
VL_NO_PROPERTIES(CItemPlayerStandin)
VL_NO_COMPONENTS(CItemPlayerStandin)
VL_NO_STATES(CItemPlayerStandin)
VL_CLASS_RECORD(CItemPlayerStandin, vl::names::Player, "")
