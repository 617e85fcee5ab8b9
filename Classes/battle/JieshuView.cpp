/*
 * Chooses the layout file and the sound of the end-of-battle notice, treating every kind but 1
 * alike.
 */
#include "battle/JieshuView.h"

#include "data/UserContent.h"

using namespace engine;

const char* JieshuView::fileForKind(int kind) {
    return kind == 1 ? "UIChongwuZhanbai.ccbi" : "UIDaojuJiangli.ccbi";
}

void JieshuView::initView(int k) {
    kind = k;
    UserContent::usercontent()->ShowKaVideo(k == 1 ? 15 : 25);
}
