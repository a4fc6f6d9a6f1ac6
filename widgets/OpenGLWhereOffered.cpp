/*
 * Attaches the OpenGL context only when the window system offers OpenGL, and records the choice.
 */
#include "widgets/OpenGLWhereOffered.h"

#include "widgets/WindowSystemConnection.h"

void OpenGLWhereOffered::attachTo (juce::Component& component)
{
    used = WindowSystemConnection::offersOpenGL();
    if (used)
        context.attachTo (component);
}
