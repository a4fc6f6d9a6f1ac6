#pragma once

#include "exchange/service/HttpFetch.h"

// Makes the request on a thread of its own and waits for it on the calling thread until its
// reply, its failure, the request's deadline or the caller's cancel, whichever comes first.
// At the deadline it cancels the request through the caller's switch: a server that
// trickles its headers or its body cannot hold the caller longer than that (plus the moment
// the transport needs to give up), which the transport's own time-outs do not promise.
HttpReply fetchWithin (HttpFetch& http, const HttpRequest& request, HttpCancel& cancel);
