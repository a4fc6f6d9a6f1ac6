#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>

// One request to the web host as the transport sends it: the whole address with its query
// already escaped, and a form body for a POST.
struct HttpRequest
{
    juce::String url;
    // Empty makes a GET; otherwise a form POST of exactly these UTF-8 bytes.
    juce::String postBody;
    // For the connection.
    int timeoutMs = 1000;
    // For the whole request, the reply included (see fetchWithin).
    int deadlineMs = 10000;
    int maxRedirects = 5;
    // A longer reply body counts as a failed request.
    size_t maxBodyBytes = 64 * 1024;
};

// What came back: completed is false when no whole reply arrived (no connection, time-out,
// cancelled, body over the limit).
struct HttpReply
{
    bool completed = false;
    int status = 0;
    juce::String body;
};
