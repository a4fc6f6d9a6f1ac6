#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <string>

// JUCE's XML writer writes a control character (U+0001 to U+001F but tab, LF and CR) and the
// noncharacters U+FFFE and U+FFFF as character references, and JUCE's parser reads them back;
// XML 1.0 forbids them, so expat refuses the whole document. A module's texts carry such
// bytes, and a MIDI port's name may.
//
// So that expat can read what JUCE wrote, each such reference becomes, before parsing, a
// placeholder: a character of a private block (U+10FF00 to U+10FF3F) that expat passes
// through, and that is turned back into the character once parsed. A character of the block
// that the text holds itself (literally or as a reference) is marked by the block's first
// character placed before it, so it is read back as itself.
namespace CharacterPlaceholders
{
// The text with every such reference replaced, or nothing when it holds none (and then needs
// no restoring). References inside comments, character-data sections and processing
// instructions are no references and stay. Linear in the size.
std::optional<std::string> place (const char* utf8, size_t size);

// Text that expat read from placed text, with its placeholders turned back.
juce::String restore (const char* utf8, size_t size);
} // namespace CharacterPlaceholders
