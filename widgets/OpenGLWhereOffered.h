#pragma once

#include <juce_opengl/juce_opengl.h>

// Draws a component through an OpenGL context where the window system offers OpenGL, and
// leaves it to JUCE's own painting where it does not. On an X display without GLX, JUCE's
// context would leave the window blank and its render thread would end the program on the
// missing frame-buffer configuration.
class OpenGLWhereOffered
{
public:
    OpenGLWhereOffered() = default;

    void attachTo (juce::Component& component);

    // Whether the component is drawn through the context.
    bool isUsed() const noexcept  { return used; }

private:
    juce::OpenGLContext context;
    bool used = false;

    OpenGLWhereOffered (const OpenGLWhereOffered&) = delete;
    OpenGLWhereOffered& operator= (const OpenGLWhereOffered&) = delete;
};
