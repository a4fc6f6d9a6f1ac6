#pragma once

#include "exchange/service/HttpCancel.h"
#include "exchange/service/HttpRequest.h"

// The seam between the exchange and the network: makes one request and blocks until its
// reply, its failure or its cancellation. May be called from any thread.
class HttpFetch
{
public:
    virtual ~HttpFetch() = default;
    virtual HttpReply fetch (const HttpRequest& request, HttpCancel& cancel) = 0;
};

// The product's transport: JUCE's web input streams (libcurl on Linux). TLS certificates are
// verified for https.
HttpFetch& productHttpFetch();
