/*
 * Draws a finished RGBA frame over the whole GL surface as one textured rectangle. create builds
 * the shader program and an empty texture in the current context, and show uploads each frame and
 * draws it, doing nothing until create has succeeded. texW_ and texH_ record the size of the
 * texture's storage, so storage is made anew when the frame size changes and refilled otherwise.
 * After abandon, create has to run again before anything is shown.
 */
#include "SurfaceBlit.h"

#include <GLES2/gl2.h>

#include "engine/Log.h"

namespace zorb_jni {

namespace {

const char* kVertex =
    "attribute vec2 aPos;\n"
    "attribute vec2 aUv;\n"
    "varying vec2 vUv;\n"
    "void main() { vUv = aUv; gl_Position = vec4(aPos, 0.0, 1.0); }\n";
const char* kFragment =
    "precision mediump float;\n"
    "varying vec2 vUv;\n"
    "uniform sampler2D uTex;\n"
    "void main() { gl_FragColor = texture2D(uTex, vUv); }\n";

// Returns 0 on failure, a name GL never gives to a shader.
GLuint compile(GLenum kind, const char* src) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[512] = {};
        glGetShaderInfoLog(s, sizeof info, nullptr, info);
        engine::log("jni: shader does not build: %s", info);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

bool SurfaceBlit::create(int surfaceW, int surfaceH) {
    surfaceW_ = surfaceW;
    surfaceH_ = surfaceH;
    GLuint vs = compile(GL_VERTEX_SHADER, kVertex);
    GLuint fs = compile(GL_FRAGMENT_SHADER, kFragment);
    if (!vs || !fs) return false;
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // The shaders stay attached, so GL frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (!linked) {
        engine::log("jni: shader program does not link");
        glDeleteProgram(program_);
        program_ = 0;
        return false;
    }
    posAttr_ = glGetAttribLocation(program_, "aPos");
    uvAttr_ = glGetAttribLocation(program_, "aUv");
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // The default minifying filter expects mipmaps, and without them the texture would sample as
    // black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // OpenGL ES 2 requires clamping for textures whose sides are not powers of two, as frame sizes
    // may well be.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // No storage exists yet; the zero size makes the first show allocate it.
    texW_ = texH_ = 0;
    return true;
}

// Forgets the names without any GL call, so no context need be current and no object in a newer
// context can be deleted by mistake.
void SurfaceBlit::abandon() {
    program_ = 0;
    texture_ = 0;
    texW_ = texH_ = 0;
}

void SurfaceBlit::show(const engine::Image& frame) {
    if (!program_ || frame.width <= 0 || frame.height <= 0) return;
    // The quad fills this viewport, so a frame of another shape is stretched to the surface.
    glViewport(0, 0, surfaceW_, surfaceH_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (frame.width != texW_ || frame.height != texH_) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, frame.width, frame.height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, frame.rgba.data());
        texW_ = frame.width;
        texH_ = frame.height;
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, frame.width, frame.height, GL_RGBA,
                        GL_UNSIGNED_BYTE, frame.rgba.data());
    }
    // Rows come from the top; GL's v runs from the bottom.
    const GLfloat quad[] = {-1, -1, 0, 1, 1, -1, 1, 1, -1, 1, 0, 0, 1, 1, 1, 0};
    glUseProgram(program_);
    // The array has no buffer object, so GL reads quad itself during glDrawArrays and no array
    // buffer may be bound. Each corner is x, y, u, v: 16 bytes, with the texture pair starting at
    // byte 8.
    glVertexAttribPointer(posAttr_, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(GLfloat), quad);
    glVertexAttribPointer(uvAttr_, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(GLfloat), quad + 2);
    glEnableVertexAttribArray(posAttr_);
    glEnableVertexAttribArray(uvAttr_);
    // The frame replaces what was there, whatever its alpha values.
    glDisable(GL_BLEND);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

}  // namespace zorb_jni
