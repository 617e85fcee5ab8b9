/*
 * Binds the layout's pQiu node to the member of that name.
 */
#include "battle/GameQiuUI.h"

bool GameQiuUI::bindMembers(const std::string& name, engine::Node* node) {
    return bindLayoutMember(name, "pQiu", node, pQiu);
}
