#pragma once

#include "layout/LayoutControlSpec.h"

// Each layout Type is built by one function; the reader finds it by the Parameter's
// exact Type value. See README.md in this folder for adding a Type.
using LayoutTypeBuilder = void (*) (const LayoutControlSpec&);

// Null for a Type the layout does not know.
LayoutTypeBuilder findLayoutTypeBuilder (const juce::String& type);

// Types built from the framework's own widgets.
void buildSlider (const LayoutControlSpec&);
void buildComboBox (const LayoutControlSpec&);
void buildToggleButton (const LayoutControlSpec&);
void buildTextButton (const LayoutControlSpec&);
void buildLabel (const LayoutControlSpec&);
void buildTextEditor (const LayoutControlSpec&);

// An embedded HTML page (widgets/VynHtmlTextEdit.h).
void buildHtmlView (const LayoutControlSpec&);

// A one-line text entry with its caption (widgets/TextFieldWithLabel.h).
void buildTextField (const LayoutControlSpec&);

// Types drawn from pictures and the other peripheral controls.
void buildImgKnob (const LayoutControlSpec&);
void buildImgSlider (const LayoutControlSpec&);
void buildImgAnimation (const LayoutControlSpec&);
void buildImgSlideSelector (const LayoutControlSpec&);
void buildSlideMenu (const LayoutControlSpec&);
void buildVuMeter (const LayoutControlSpec&);
void buildNeedleVuMeter (const LayoutControlSpec&);
void buildKeyboard (const LayoutControlSpec&);
void buildPadXY (const LayoutControlSpec&);

// Image buttons and the rocker switch.
void buildImgButton (const LayoutControlSpec&);
void buildSingleImgButton (const LayoutControlSpec&);
void buildRockerSwitch (const LayoutControlSpec&);

void buildCustomComboBox (const LayoutControlSpec&);
void buildTableList (const LayoutControlSpec&);
