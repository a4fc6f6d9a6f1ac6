#pragma once

#include "exchange/service/HttpFetch.h"

// The exchange service's client basics: its address, the failure sentinel and the
// blocking GET.
namespace VynCloudUtils
{
// Stands in for the reply of every failed request; a reply that is exactly this text is a
// failure too.
inline const juce::String HTTPERROR { "***ERROR***" };

// The exchange service's script on the maker's web host (see WebAddresses).
const juce::String& CloudURL();

// The body of a completed reply with status 200, else HTTPERROR.
juce::String bodyOrError (const HttpReply& reply);

// Makes the request and waits for it on the calling thread, at most until the request's
// deadline.
juce::String HTTPGET (HttpFetch& http, const HttpRequest& request);
} // namespace VynCloudUtils
