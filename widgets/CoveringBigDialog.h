#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// An overlay that covers its whole parent with a veil, a message and either one OK
// square or a NO and a YES square; any click closes it and reports whether it hit YES.
class CoveringBigDialog : public juce::Component
{
public:
    CoveringBigDialog();
    ~CoveringBigDialog() override;

    // Shows text as a question (NO and YES) or as a message (OK). The previous callback is
    // dropped without being called.
    void Show (const juce::String& text, bool isQuestion, std::function<void (bool)> callback);

    // The message as painted: wrapped above the squares, cut with an ellipsis where it would
    // pass them.
    juce::GlyphArrangement layOutMessage() const;

    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    std::function<void (bool)> onClose;
    juce::Rectangle<int> leftButton;
    juce::Rectangle<int> rightButton;
    juce::String message;
    int squareSize = 0;
    bool isQuestion = true;

    static constexpr int fadeMs = 100;

private:
    juce::Font messageFont() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CoveringBigDialog)
};
