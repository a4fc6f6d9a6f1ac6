#include "exchange/service/HttpFetch.h"
#include "untrusted/UntrustedText.h"

namespace
{
constexpr int readChunkBytes = 8192;

class JuceHttpFetch final : public HttpFetch
{
public:
    HttpReply fetch (const HttpRequest& request, HttpCancel& cancel) override
    {
        const bool isPost = request.postBody.isNotEmpty();
        // The address arrives escaped parameter by parameter; parsing it again would
        // undo that.
        auto url = juce::URL::createWithoutParsing (request.url);
        if (isPost)
            url = url.withPOSTData (request.postBody);

        juce::WebInputStream stream (url, isPost);
        stream.withConnectionTimeout (request.timeoutMs);
        stream.withNumRedirectsToFollow (request.maxRedirects);

        HttpCancel::AbortHook hook (cancel, [&stream] { stream.cancel(); });
        if (! hook.isInstalled() || ! stream.connect (nullptr))
            return {};

        HttpReply reply;
        reply.status = stream.getStatusCode();

        // Grows by more than a chunk at a time: a block grown chunk by chunk is copied whole
        // on every chunk where its allocation cannot grow in place.
        juce::MemoryOutputStream body;
        char chunk[readChunkBytes];
        for (;;)
        {
            if (cancel.isCancelled())
                return {};

            const int read = stream.read (chunk, (int) sizeof (chunk));
            if (read <= 0)
                break;
            if (body.getDataSize() + (size_t) read > request.maxBodyBytes)
                return {};
            body.write (chunk, (size_t) read);
        }

        // From here no other thread reaches the stream.
        hook.remove();
        if (cancel.isCancelled() || stream.isError())
            return {};

        reply.completed = true;
        reply.body = untrustedTextOf (body.getData(), body.getDataSize());
        return reply;
    }
};
} // namespace

HttpFetch& productHttpFetch()
{
    static JuceHttpFetch fetch;
    return fetch;
}
