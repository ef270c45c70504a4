#pragma once

#include "XmlAdmission.h"

#include <juce_core/juce_core.h>

#include <memory>

// Parses the bytes of a file that anyone may have edited, entirely in memory and without the
// framework's parser. Returns nothing for bytes above maximumConfigurationFileSize, text that is
// not UTF-8 (a UTF-8 byte-order mark is allowed) or any text that admitXml refuses as a whole
// file. Whatever is returned, the framework's own parser reads the same bytes in bounded time.
std::unique_ptr<juce::XmlElement> parseUntrustedXml(const juce::MemoryBlock& bytes);

// True when the framework's parser can be given `text` without risk: admitXml admits it. Text that
// is no XML at all is refused too.
bool isSafeToParseAsXml(const juce::String& text);
