/*
 * Generates the program's entry point, which runs KestalEditorApplication through JUCE.
 */
#include "app/KestalEditorApplication.h"

START_JUCE_APPLICATION (KestalEditorApplication)
