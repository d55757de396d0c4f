// SPDX-License-Identifier: GPL-2.0-or-later
#include "SyntheticPages.h"

#include <random>

namespace {

// A pool of ASP script, include and HTML lines, some holding non-ASCII bytes. Every entry ends in
// CRLF.
const char* const kLines[] = {
    "<%@ LANGUAGE=\"VBScript\" CODEPAGE=\"936\" %>\r\n",
    "<!--#include file=\"conn.asp\"-->\r\n",
    "<%\r\nDim rs, sql, id\r\nid = Request.QueryString(\"id\")\r\n",
    "Set rs = Server.CreateObject(\"ADODB.Recordset\")\r\n",
    "sql = \"SELECT * FROM [Article] WHERE ID=\" & CLng(id)\r\n",
    "rs.Open sql, conn, 1, 1\r\nIf Not rs.EOF Then\r\n",
    "  Response.Write \"<h1>\" & Server.HTMLEncode(rs(\"Title\")) & \"</h1>\"\r\n",
    "End If\r\nrs.Close : Set rs = Nothing\r\n%>\r\n",
    "<table width=\"100%\" border=\"0\" cellpadding=\"2\" cellspacing=\"1\" class=\"tableBorder\">\r\n",
    "  <tr><td class=\"title\">\xCE\xC4\xD5\xC2\xC1\xD0\xB1\xED</td><td><a "
    "href=\"list.asp?page=2\">\xCF\xC2\xD2\xBB\xD2\xB3</a></td></tr>\r\n",
    "<script type=\"text/javascript\">function check(f){if(f.title.value==''){alert('\xC7\xEB\xCC\xEE\xD0\xB4');return "
    "false;}return true;}</script>\r\n",
    "<% For i = 1 To UBound(arr) : Response.Write Replace(arr(i), \"<\", \"&lt;\") & \"<br>\" : Next %>\r\n",
    "<input type=\"text\" name=\"keyword\" value=\"<%=Request.Form(\"keyword\")%>\" size=\"20\">\r\n",
    "<% Session(\"AdminName\") = Trim(Request.Form(\"username\")) : Call CheckLogin() %>\r\n",
    "<link rel=\"stylesheet\" href=\"style.css\" type=\"text/css\"><style>body{font-size:12px;margin:0}</style>\r\n",
};

}  // namespace

// The same bytes and seed give the same text with a given standard library. The engine's sequence
// is fixed by the standard, but the distribution's mapping is not.
std::string MakeCleanAspText(std::size_t bytes, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(kLines) - 1);
    std::string text;
    // The extra space covers the last line's overshoot: every pool line is under 256 bytes, so the
    // final append does not reallocate.
    text.reserve(bytes + 256);
    while (text.size() < bytes)
        text += kLines[pick(rng)];
    // The text is cut to exactly bytes, possibly mid-line or inside a multi-byte character. A
    // bytes value of 0 gives an empty string.
    text.resize(bytes);
    return text;
}
