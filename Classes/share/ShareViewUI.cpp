/*
 * Shows the share panel for a score or a monster and carries out its two ways to share. initView
 * stores the mode and score from which the WeChat text is later built. The microblog way first
 * renders the running scene to the file at picturePath, then passes that path to ShareService; the
 * WeChat way hands the host a text alone.
 */
#include "share/ShareViewUI.h"

#include "battle/GameLayerMenuUI.h"
#include "data/UserContent.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/LabelAtlas.h"
#include "engine/Log.h"
#include "engine/RenderTexture.h"
#include "engine/SdlRenderer.h"
#include "engine/Services.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "share/ShareRules.h"
#include "share/ShareService.h"

using namespace engine;

void ShareViewUI::initView(int m, int petId, int s) {
    mode = m;
    score = s;
    // Any mode but 0 counts as the monster mode, the same test that wechatText makes, so panel and
    // message agree.
    const bool best = mode == ShareRules::BestScore;
    for (Node* n : {pPetImage.get(), pdizuo.get()})
        if (n) n->setVisible(!best);
    for (Node* n : {pnumberback.get(), phuangguan.get(), pfenshu.get()})
        if (n) n->setVisible(best);
    if (best) {
        scoreLabel = battleui::digitsInPlaceOf(pfenshu.get(), "Numberfenshu.png", 21, 26,
                                               std::to_string(score));
        return;
    }
    auto* pic = dynamic_cast<Sprite*>(pPetImage.get());
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(
        "PetIDNumber" + std::to_string(petId) + ".png");
    // A missing frame leaves the layout's own picture in place. Monster 12 looks for
    // "PetIDNumber12.png".
    if (pic && frame) pic->setSpriteFrame(frame);
}

// Both the writer and the share content take the path from here, so they cannot name different
// files. Without Files it is relative to the working directory.
std::string ShareViewUI::picturePath() {
    const Files* files = services().files;
    return files ? files->writablePath("ap.jpg") : std::string("ap.jpg");
}

namespace {

// What draws the pictures. A run that shows nothing (headless) has none until a picture is
// asked for: it then gets an off-screen one of the frame's size, kept for the whole run, since
// the pictures uploaded into it must outlive every sprite that shows them.
Renderer* pictureRenderer() {
    TextureCache* cache = TextureCache::getInstance();
    if (Renderer* r = cache->getRenderer()) return r;
    static SdlRenderer* offscreen = nullptr;
    if (!offscreen) {
        const Size frame = Director::getInstance()->getFrameSize();
        offscreen = SdlRenderer::createSoftware(static_cast<int>(frame.width),
                                                static_cast<int>(frame.height))
                        .release();
    }
    // Once set, the cache returns this renderer at the first test of later calls. After a failed
    // creation the pointer stays null and the next picture tries again.
    if (offscreen) cache->setRenderer(offscreen);
    return offscreen;
}

}  // namespace

bool ShareViewUI::screenShot() {
    Director* d = Director::getInstance();
    Scene* scene = d->getRunningScene();
    // The renderer is asked for only when a scene runs, so a call without one never creates the
    // off-screen renderer.
    Renderer* r = scene ? pictureRenderer() : nullptr;
    if (!r || !scene) {
        log("share: no screen to take the picture from");
        return false;
    }
    const Size win = d->getWinSize();
    if (!saveNodePicture(*r, scene, win.width, win.height, picturePath(), {0, 0, 0, 255})) {
        log("share: the screen could not be drawn");
        return false;
    }
    return true;
}

void ShareViewUI::shareToWeibo() {
    // Without the picture the editor would offer a file that is not there.
    if (!screenShot()) return;
    // The result can be ignored: show logs a refusal and records it itself.
    ShareService::show(ShareRules::shareContent(picturePath(), ShareService::gameUrl()));
}

void ShareViewUI::shareToWeixin() {
    UserContent* uc = UserContent::usercontent();
    // Set before the call, so the flag already holds if the host takes the screen at once.
    uc->isSharing = true;
    uc->diaoyongJavaFuncWX("fenxiang", ShareRules::wechatText(mode, score));
}

bool ShareViewUI::onTouchBegan(Touch* touch) {
    pressFirst({pweibobutton.get(), pweixinButton.get(), pExitButton.get()}, touch);
    return true;
}

void ShareViewUI::onTouchEnded(Touch* touch) {
    Node* button = releasedButton(touch);
    if (!button) return;
    if (button == pweibobutton.get())
        shareToWeibo();
    else if (button == pweixinButton.get())
        shareToWeixin();
    else if (button == pExitButton.get())
        requestClose();
}
