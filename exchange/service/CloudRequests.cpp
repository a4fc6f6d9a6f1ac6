/*
 * Builds each exchange request as an HttpRequest. The GETs put the action parameter "a" and their
 * own parameters, each escaped on its own, into the query and use the short time-outs. Save sends
 * the same kind of text as a form POST body and uses the longer time-outs. Replies meant as
 * messages get the small body limit, while lists and loaded programs get the large one.
 * CloudConnection::product pairs the product's transport with the service address of this run.
 */
#include "exchange/service/CloudRequests.h"
#include "exchange/service/VynCloudUtils.h"

namespace
{
// A query or form body built one parameter at a time.
class Parameters
{
public:
    // The action always comes first, so every request text starts with "a=" and the escaped
    // action.
    explicit Parameters (const juce::String& action) { add ("a", action); }

    // A GET leaves out the "=" of an empty value; a form body keeps it.
    Parameters& add (const juce::String& name, const juce::String& value, bool keepEmptyEquals = false)
    {
        // Puts a separator only between parameters; e.g. find with device "x y" gives
        // "a=find&did=x%20y".
        if (text.isNotEmpty())
            text << '&';
        text << CloudRequests::encodeValue (name);
        // With an empty value a GET gets "did" alone, while a form body gets "did=".
        if (value.isNotEmpty() || keepEmptyEquals)
            text << '=' << CloudRequests::encodeValue (value);
        return *this;
    }

    juce::String text;
};

HttpRequest getRequest (const juce::String& serviceUrl, const Parameters& parameters, size_t replyLimit)
{
    HttpRequest request;
    request.url = serviceUrl + "?" + parameters.text;
    request.timeoutMs = CloudRequests::getTimeoutMs;
    request.deadlineMs = CloudRequests::getDeadlineMs;
    request.maxBodyBytes = replyLimit;
    return request;
}
} // namespace

namespace CloudRequests
{
juce::String encodeValue (const juce::String& text)
{
    return juce::URL::addEscapeChars (text, true, true);
}

HttpRequest find (const juce::String& serviceUrl, const juce::String& deviceId)
{
    return getRequest (serviceUrl, Parameters ("find").add ("did", deviceId), messageReplyLimit);
}

HttpRequest list (const juce::String& serviceUrl, int fileType)
{
    return getRequest (serviceUrl, Parameters ("list").add ("ftp", juce::String (fileType)), contentReplyLimit);
}

HttpRequest load (const juce::String& serviceUrl, const juce::String& deviceId, int fileId)
{
    return getRequest (serviceUrl, Parameters ("load").add ("did", deviceId).add ("fid", juce::String (fileId)),
                       contentReplyLimit);
}

HttpRequest del (const juce::String& serviceUrl, const juce::String& deviceId, int fileId)
{
    return getRequest (serviceUrl, Parameters ("del").add ("did", deviceId).add ("fid", juce::String (fileId)),
                       messageReplyLimit);
}

HttpRequest save (const juce::String& serviceUrl, const juce::String& deviceId, const juce::String& userName,
                  int fileType, const juce::String& fileName, const juce::String& description,
                  const juce::String& fileData)
{
    // Every save field keeps its "=" even when empty, so the body always names the action and all
    // six fields.
    constexpr bool keep = true;
    HttpRequest request;
    request.url = serviceUrl;
    request.postBody = Parameters ("save")
                           .add ("did", deviceId, keep)
                           .add ("unm", userName, keep)
                           .add ("ftp", juce::String (fileType), keep)
                           .add ("fnm", fileName, keep)
                           .add ("fnt", description, keep)
                           .add ("fdt", fileData, keep)
                           .text;
    request.timeoutMs = saveTimeoutMs;
    request.deadlineMs = saveDeadlineMs;
    // The reply to a save is a message for the user, so it gets the small limit although the body
    // sent may be large.
    request.maxBodyBytes = messageReplyLimit;
    return request;
}
} // namespace CloudRequests

CloudConnection CloudConnection::product()
{
    return { productHttpFetch(), VynCloudUtils::CloudURL() };
}
