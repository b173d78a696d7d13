#include <Vorlund/Items/Item.h>

VL_PROPERTIES(CItem, VL_PROPERTY(BOOL, 14, m_bDropped, "", 0, FALSE))
VL_NO_COMPONENTS(CItem)
VL_NO_STATES(CItem)
VL_CLASS_RECORD(CItem, "Item", "")
