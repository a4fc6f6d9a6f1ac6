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

constexpr int blockingDeadlineMs = 10000;

// Makes the request and waits for it on the calling thread. A request that has not ended by
// the deadline is cancelled, so a server that trickles its reply cannot hold the caller
// longer than that (plus the moment the transport needs to give up).
juce::String HTTPGET (HttpFetch& http, const HttpRequest& request, int deadlineMs = blockingDeadlineMs);
} // namespace VynCloudUtils
