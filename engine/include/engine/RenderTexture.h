// Drawing node trees into a texture (to show, or to save as a picture), and screenshots.
#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"

namespace engine {

class RenderTexture : public Node {
  public:
    std::string getClassName() const override { return "RenderTexture"; }
    /// A canvas of w x h points (pixels = points x content scale), shown by a child sprite. Its
    /// texture is made in the renderer that first draws into it.
    static RenderTexture* create(float w, float h);
    bool initWithSize(float w, float h);

    /// Starts drawing into the canvas through `r`, keeping what it holds; false when `r` cannot
    /// make the texture.
    bool begin(Renderer& r);
    /// Starts drawing into the canvas through `r`, first filling it with `c`.
    bool beginWithClear(Renderer& r, const Color4B& c);
    /// Sends drawing back to the renderer's output.
    void end();
    /// Clears the canvas to `clear` and draws `node` with its subtree into it (the node placed
    /// by its own position, the canvas origin at its bottom left); false without a texture.
    bool renderNode(Renderer& r, Node* node, const Color4B& clear = {0, 0, 0, 0});

    /// The canvas pixels as drawn; false before anything was drawn.
    bool readImage(Renderer& r, Image& out);
    /// Writes the canvas as PNG or JPEG (by extension); false (logged) on failure.
    bool saveToFile(Renderer& r, const std::string& path);
    /// Same, through the renderer set on the texture cache.
    bool saveToFile(const std::string& path);

    Texture* getTexture() const { return texture_.get(); }
    Sprite* getSprite() const { return sprite_; }

  private:
    friend bool saveNodePicture(Renderer&, Node*, float, float, const std::string&, const Color4B&);
    bool ensureTexture(Renderer& r);
    bool renderNodeAt(Renderer& r, Node* node, const Color4B& clear, const DrawState& place);

    RefPtr<Texture> texture_;
    Sprite* sprite_ = nullptr;  // child
    Renderer* drawing_ = nullptr;
    int pixelsW_ = 0, pixelsH_ = 0;
};

/// Draws `node` over `clear` into a picture of `w` x `h` points (the node placed by its own
/// position, the picture's origin at its bottom left, as `renderNode` does) and writes it as PNG
/// or JPEG (by extension). It is drawn and written a band of rows at a time, so neither the
/// whole canvas nor a copy of it is ever held; false (logged) on failure, with no file left.
bool saveNodePicture(Renderer& r, Node* node, float w, float h, const std::string& path,
                     const Color4B& clear = {0, 0, 0, 255});

/// Draws the running scene through `r` and writes the frame as PNG or JPEG (by extension);
/// false (logged) on failure.
bool saveScreenshot(Renderer& r, const std::string& path);

}  // namespace engine
