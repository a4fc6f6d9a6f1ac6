#pragma once

#include "exchange/service/HttpFetch.h"

// The exchange service's five requests. Every parameter is escaped on its own, so no text
// from the module, the server or the user can add, cut or change a parameter.
namespace CloudRequests
{
constexpr int getTimeoutMs = 1000;
constexpr int saveTimeoutMs = 2000;
// Whole requests, replies included: a GET holds the message thread ("load", "del") or keeps
// "Contacting the server" up ("find", "list") for at most this long.
constexpr int getDeadlineMs = 10000;
constexpr int saveDeadlineMs = 20000;
// Messages for the user (find, del, save) are short; a list or a program may be larger.
constexpr size_t messageReplyLimit = 64 * 1024;
constexpr size_t contentReplyLimit = 8 * 1024 * 1024;

// UTF-8 bytes with letters, digits and "_-.~()" kept and every other byte as %XX: a space
// is %20, never "+".
juce::String encodeValue (const juce::String& text);

HttpRequest find (const juce::String& serviceUrl, const juce::String& deviceId);
HttpRequest list (const juce::String& serviceUrl, int fileType);
HttpRequest load (const juce::String& serviceUrl, const juce::String& deviceId, int fileId);
HttpRequest del (const juce::String& serviceUrl, const juce::String& deviceId, int fileId);
HttpRequest save (const juce::String& serviceUrl, const juce::String& deviceId, const juce::String& userName,
                  int fileType, const juce::String& fileName, const juce::String& description,
                  const juce::String& fileData);
} // namespace CloudRequests

// Where the exchange service is and the transport that reaches it.
struct CloudConnection
{
    HttpFetch& http;
    juce::String serviceUrl;

    // The product's: JUCE's streams to the maker's web host.
    static CloudConnection product();
};
