/*
 * Downloads a spreadsheet as a chain of HTTPS pages and gathers its worksheets and cells. Fetch
 * checks the settings, follows the worksheet list from page to page, then follows each listed
 * worksheet's own chain of cell pages. One Client carries all these requests over a single libcurl
 * handle, and WorksheetFeedXml turns each body into entries or cells plus the address of the next
 * page. The first failure at any step ends the fetch and leaves an error in place of the
 * worksheets.
 */
#include "platform/SpreadsheetFeed.h"

#include <curl/curl.h>

#include <cstdlib>
#include <mutex>

#include "platform/WorksheetFeedXml.h"

namespace platform {

namespace {

bool IdCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// The id goes into the address unescaped, so characters such as "/", "?" or "%" must be refused
// here.
bool ValidId(std::string_view id) {
    if (id.empty() || id.size() > 200) return false;
    for (char c : id)
        if (!IdCharacter(c)) return false;
    return true;
}

// A host name or address with an optional port; nothing that could add a path, a user or
// a query to the address.
bool ValidHost(std::string_view host) {
    if (host.empty() || host.size() > 253) return false;
    size_t colon = host.find(':');
    const std::string_view name = host.substr(0, colon);
    if (name.empty()) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
              c == '.'))
            return false;
    if (colon != std::string_view::npos) {
        const std::string_view port = host.substr(colon + 1);
        if (port.empty() || port.size() > 5) return false;
        for (char c : port)
            if (c < '0' || c > '9') return false;
    }
    return true;
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// What Write collects for one request; tooLarge lets Get tell a refused size from other write
// failures.
struct Body {
    std::string bytes;
    bool tooLarge = false;
};

// Called by libcurl for each piece of a response. Returning less than it was given makes the
// transfer fail, so the limit holds while the data arrives, whatever length the server announced.
// A body of exactly kMaxBodyBytes still passes.
size_t Write(char* data, size_t size, size_t count, void* user) {
    Body& body = *static_cast<Body*>(user);
    const size_t n = size * count;
    if (body.bytes.size() + n > SpreadsheetFeed::kMaxBodyBytes) {
        body.tooLarge = true;
        return 0;  // stops the transfer
    }
    body.bytes.append(data, n);
    return n;
}

struct Page {
    std::string body;
    std::string error;
};

// One connection for every page of a fetch: the TLS handshake is made once, not per worksheet.
class Client {
public:
    explicit Client(const SpreadsheetFeed::Settings& settings) {
        // libcurl's global setup must run once per process, before the first handle is made,
        // however many clients are created.
        static std::once_flag once;
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        curl_ = curl_easy_init();
        if (curl_ == nullptr) return;
        curl_easy_setopt(curl_, CURLOPT_PROTOCOLS_STR, "https");
        // A redirect could lead off the configured server, past the SameServer check. Unfollowed,
        // a 302 reaches Get as a status other than 200 and becomes an error.
        curl_easy_setopt(curl_, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(curl_, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl_, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!settings.caFile.empty()) curl_easy_setopt(curl_, CURLOPT_CAINFO, settings.caFile.c_str());
        curl_easy_setopt(curl_, CURLOPT_USERAGENT, SpreadsheetFeed::kUserAgent);
        curl_easy_setopt(curl_, CURLOPT_CONNECTTIMEOUT, settings.connectTimeoutSeconds);
        curl_easy_setopt(curl_, CURLOPT_TIMEOUT, settings.timeoutSeconds);
        // Keeps libcurl from using signals for its timeouts, which matters in a program with
        // several threads.
        curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
        // A proxy set for the machine must not carry a loopback address away.
        curl_easy_setopt(curl_, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
        curl_easy_setopt(curl_, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, Write);
    }
    ~Client() {
        if (curl_ != nullptr) curl_easy_cleanup(curl_);
    }
    // A copy would clean up the same handle twice.
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    Page Get(const std::string& url);

private:
    CURL* curl_ = nullptr;
};

Page Client::Get(const std::string& url) {
    Page page;
    if (curl_ == nullptr) {
        page.error = url + ": the HTTP client could not start";
        return page;
    }
    Body body;
    char message[CURL_ERROR_SIZE] = {};
    // Only the address and the two buffers change per page; the options set in the constructor
    // stay on the handle.
    curl_easy_setopt(curl_, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl_, CURLOPT_ERRORBUFFER, message);
    curl_easy_setopt(curl_, CURLOPT_WRITEDATA, &body);
    const CURLcode code = curl_easy_perform(curl_);
    long status = 0;
    curl_easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &status);
    // The handle outlives this call but message and body do not, so it must not keep pointers to
    // them.
    curl_easy_setopt(curl_, CURLOPT_ERRORBUFFER, nullptr);
    curl_easy_setopt(curl_, CURLOPT_WRITEDATA, nullptr);

    // libcurl may leave the buffer empty; its general text for the code is used then.
    const std::string detail = message[0] != '\0' ? message : curl_easy_strerror(code);
    if (code == CURLE_OPERATION_TIMEDOUT) {
        // The order matters: a body stopped by Write also has a failing code, so tooLarge is
        // tested before the catch-all for codes. The HTTP status is looked at only once the
        // transfer itself succeeded.
        page.error = url + ": timed out (" + detail + ")";
    } else if (body.tooLarge) {
        page.error = url + ": the response is larger than " +
                     std::to_string(SpreadsheetFeed::kMaxBodyBytes >> 20) + " MB";
    } else if (code == CURLE_PARTIAL_FILE || code == CURLE_RECV_ERROR || code == CURLE_BAD_CONTENT_ENCODING) {
        page.error = url + ": the response was cut short (" + detail + ")";
    } else if (code == CURLE_PEER_FAILED_VERIFICATION || code == CURLE_SSL_CACERT_BADFILE ||
               code == CURLE_SSL_CONNECT_ERROR) {
        page.error = url + ": the server's certificate was not accepted (" + detail + ")";
    } else if (code != CURLE_OK) {
        page.error = url + ": " + detail;
    } else if (status == 404) {
        page.error = url + ": not found (HTTP 404)";
    } else if (status != 200) {
        page.error = url + ": the server answered HTTP " + std::to_string(status);
    } else {
        page.body = std::move(body.bytes);
    }
    return page;
}

// Cell feed links come from the server's answer: only the configured server is followed.
bool SameServer(std::string_view url, std::string_view host) {
    const std::string prefix = "https://" + std::string(host) + "/";
    return url.substr(0, prefix.size()) == prefix;
}

}  // namespace

// Unset variables become empty strings, which CheckSettings reports later for the host and the id;
// the timeouts keep their defaults.
SpreadsheetFeed::Settings SpreadsheetFeed::Settings::FromEnvironment() {
    Settings settings;
    settings.host = Environment("ISLEOPOLIS_SHEETS_HOST");
    settings.spreadsheetId = Environment("ISLEOPOLIS_SHEETS_ID");
    settings.caFile = Environment("ISLEOPOLIS_SHEETS_CA_FILE");
    return settings;
}

std::optional<SpreadsheetFeed::Settings> SpreadsheetFeed::Settings::FromUrl(std::string_view url) {
    constexpr std::string_view scheme = "https://";
    if (url.substr(0, scheme.size()) != scheme) return std::nullopt;
    url.remove_prefix(scheme.size());
    const size_t slash = url.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    Settings settings;
    settings.host = std::string(url.substr(0, slash));
    std::string_view path = url.substr(slash);
    // The path template is cut around its "{0}", giving "/feeds/worksheets/" and "/public/full".
    // From "/feeds/worksheets/abc/public/full" the middle, "abc", is the id.
    const std::string_view head = kFeedPath.substr(0, kFeedPath.find("{0}"));
    const std::string_view tail = kFeedPath.substr(kFeedPath.find("{0}") + 3);
    if (path.size() > 0 && path.back() == '/') path.remove_suffix(1);
    // The length test comes first: it leaves at least one character for the id, keeps head and
    // tail from overlapping, and keeps the subtraction below from wrapping.
    if (path.size() <= head.size() + tail.size() || path.substr(0, head.size()) != head ||
        path.substr(path.size() - tail.size()) != tail)
        return std::nullopt;
    settings.spreadsheetId = std::string(path.substr(head.size(), path.size() - head.size() - tail.size()));
    if (!ValidHost(settings.host) || !ValidId(settings.spreadsheetId)) return std::nullopt;
    return settings;
}

// Empty settings are told apart from malformed ones so that the message can name the variable to
// set.
std::string SpreadsheetFeed::CheckSettings() const {
    if (settings_.host.empty()) return "no feed host is set (ISLEOPOLIS_SHEETS_HOST)";
    if (!ValidHost(settings_.host)) return "the feed host \"" + settings_.host + "\" is not a host name";
    if (settings_.spreadsheetId.empty()) return "no spreadsheet id is set (ISLEOPOLIS_SHEETS_ID)";
    if (!ValidId(settings_.spreadsheetId))
        return "the spreadsheet id \"" + settings_.spreadsheetId + "\" has characters an id never has";
    return {};
}

// Does not check the settings; Fetch calls CheckSettings before it requests this address.
std::string SpreadsheetFeed::WorksheetFeedUrl() const {
    std::string path(kFeedPath);
    path.replace(path.find("{0}"), 3, settings_.spreadsheetId);
    return "https://" + settings_.host + path;
}

SpreadsheetFetch SpreadsheetFeed::Fetch() {
    SpreadsheetFetch fetch;
    // Drops the worksheets read so far, so a failed fetch never hands over part of a spreadsheet.
    auto fail = [&fetch](std::string error) {
        fetch.worksheets.clear();
        fetch.error = std::move(error);
        return fetch;
    };
    if (std::string problem = CheckSettings(); !problem.empty()) return fail(problem);

    Client client(settings_);
    std::vector<WorksheetFeedXml::Entry> entries;
    std::string url = WorksheetFeedUrl();
    // The page limit ends a chain of next links that loops: 1,000 pages are read, and a link to
    // one more is an error.
    for (int pages = 0; !url.empty(); ++pages) {
        if (pages == kMaxPages)
            return fail(WorksheetFeedUrl() + ": more than " + std::to_string(kMaxPages) + " pages");
        Page page = client.Get(url);
        if (!page.error.empty()) return fail(page.error);
        WorksheetFeedXml::WorksheetPage parsed = WorksheetFeedXml::ParseWorksheets(page.body);
        if (!parsed.error.empty()) return fail(url + ": " + parsed.error);
        for (auto& entry : parsed.entries) entries.push_back(std::move(entry));
        url = parsed.next;
        // The first address was built from the settings; later ones come from the server's answer
        // and are checked before they are requested.
        if (!url.empty() && !SameServer(url, settings_.host)) return fail(url + ": not on the feed's server");
    }

    // Counts across all worksheets, so kMaxCells limits the whole spreadsheet.
    size_t cellCount = 0;
    for (const WorksheetFeedXml::Entry& entry : entries) {
        // Added before its cells are read, so a worksheet without a cells address still appears
        // with its title. The reference stays valid because nothing is added to fetch.worksheets
        // until the next entry.
        SpreadsheetWorksheet& worksheet = fetch.worksheets.emplace_back();
        worksheet.title = entry.title;
        url = entry.cellsUrl;
        for (int pages = 0; !url.empty(); ++pages) {
            // Checked at the top of the loop here, since even the first cells address comes from
            // the server's answer.
            if (!SameServer(url, settings_.host)) return fail(url + ": not on the feed's server");
            if (pages == kMaxPages)
                return fail(entry.cellsUrl + ": more than " + std::to_string(kMaxPages) + " pages");
            Page page = client.Get(url);
            if (!page.error.empty()) return fail(page.error);
            WorksheetFeedXml::CellPage parsed = WorksheetFeedXml::ParseCells(page.body);
            if (!parsed.error.empty()) return fail(url + ": " + parsed.error);
            cellCount += parsed.cells.size();
            if (cellCount > kMaxCells)
                return fail(WorksheetFeedUrl() + ": more than " + std::to_string(kMaxCells) + " cells");
            for (auto& cell : parsed.cells) worksheet.cells.push_back(std::move(cell));
            url = parsed.next;
        }
    }
    return fetch;
}

}  // namespace platform
