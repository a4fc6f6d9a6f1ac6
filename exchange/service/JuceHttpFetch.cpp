#include "exchange/service/HttpFetch.h"

namespace
{
constexpr int readChunkBytes = 8192;

// Replies are UTF-8; a body that is not (a server answering in Latin-1) is read byte by
// byte rather than refused, so its text still shows.
juce::String textOf (const juce::MemoryBlock& body)
{
    const auto* data = static_cast<const char*> (body.getData());
    const auto size = body.getSize();
    if (juce::CharPointer_UTF8::isValidString (data, (int) size))
        return juce::String::fromUTF8 (data, (int) size);

    juce::String text;
    text.preallocateBytes (size * 2);
    for (size_t i = 0; i < size; ++i)
        text += juce::String::charToString ((juce::juce_wchar) (juce::uint8) data[i]);
    return text;
}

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

        juce::MemoryBlock body;
        char chunk[readChunkBytes];
        for (;;)
        {
            if (cancel.isCancelled())
                return {};

            const int read = stream.read (chunk, (int) sizeof (chunk));
            if (read <= 0)
                break;
            if (body.getSize() + (size_t) read > request.maxBodyBytes)
                return {};
            body.append (chunk, (size_t) read);
        }

        // From here no other thread reaches the stream.
        hook.remove();
        if (cancel.isCancelled() || stream.isError())
            return {};

        reply.completed = true;
        reply.body = textOf (body);
        return reply;
    }
};
} // namespace

HttpFetch& productHttpFetch()
{
    static JuceHttpFetch fetch;
    return fetch;
}
