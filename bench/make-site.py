#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Writes a deterministic synthetic web site for scan benchmarks.

The mix follows a typical classic-ASP site: many small script pages and
includes, HTML, JavaScript and CSS, images of all sizes, a few files over a
mebibyte, and a handful of planted web shells.
"""
import argparse
import os
import random

ASP_LINES = [
    b'<%@ LANGUAGE="VBScript" CODEPAGE="936" %>\r\n',
    b'<!--#include file="conn.asp"-->\r\n',
    b'<%\r\nDim rs, sql, id\r\nid = Request.QueryString("id")\r\n',
    b'Set rs = Server.CreateObject("ADODB.Recordset")\r\n',
    b'sql = "SELECT * FROM [Article] WHERE ID=" & CLng(id)\r\n',
    b'rs.Open sql, conn, 1, 1\r\nIf Not rs.EOF Then\r\n',
    b'  Response.Write "<h1>" & Server.HTMLEncode(rs("Title")) & "</h1>"\r\n',
    b'End If\r\nrs.Close : Set rs = Nothing\r\n%>\r\n',
    b'<table width="100%" border="0" cellpadding="2" cellspacing="1">\r\n',
    b'  <tr><td class="title">\xce\xc4\xd5\xc2\xc1\xd0\xb1\xed</td><td><a href="list.asp?page=2">\xcf\xc2\xd2\xbb\xd2\xb3</a></td></tr>\r\n',
    b'<% Session("AdminName") = Trim(Request.Form("username")) : Call CheckLogin() %>\r\n',
]
HTML_LINES = [
    b'<div class="news"><ul><li><a href="/news/2009/01.htm">\xd0\xc2\xce\xc5</a></li></ul></div>\n',
    b'<p style="margin:0 auto;width:960px">Copyright &copy; 2009 All rights reserved.</p>\n',
    b'<img src="/images/logo.gif" width="200" height="60" alt="logo" border="0">\n',
]
JS_LINES = [
    b'function $(id){return document.getElementById(id);}\n',
    b'var menu=new Array();for(var i=0;i<menu.length;i++){menu[i].onclick=function(){this.className="on";};}\n',
    b'if(window.attachEvent){window.attachEvent("onload",init);}else{window.addEventListener("load",init,false);}\n',
]
CSS_LINES = [
    b'body{font:12px/1.5 Tahoma,"\xcb\xce\xcc\xe5";margin:0;padding:0;color:#333}\n',
    b'.nav li{float:left;padding:0 10px;background:url(../images/nav.gif) no-repeat}\n',
]
SHELLS = [
    b'<%Set o=Server.CreateObject("WScript.Shell"):o.Run Request("c")%>\r\n',
    b'<%eval request("pass")%>\r\n',
    b'<%execute request("a  ")%>\r\n',
]


def text(rng, lines, size):
    out = bytearray()
    while len(out) < size:
        out += rng.choice(lines)
    return bytes(out[:size])


def page_size(rng, median):
    return max(64, min(int(rng.lognormvariate(0, 1.0) * median), 3 * 1048576))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('folder')
    parser.add_argument('--files', type=int, default=5000)
    parser.add_argument('--seed', type=int, default=1)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    folders = ['']
    for i in range(max(1, args.files // 40)):
        parent = rng.choice(folders)
        if parent.count('/') < 4:
            folders.append(f'{parent}/d{i}')
    for f in folders:
        os.makedirs(args.folder + f, exist_ok=True)
    for i in range(args.files):
        kind = rng.choices(['asp', 'inc', 'htm', 'js', 'css', 'gif', 'jpg', 'big'],
                           [35, 8, 15, 10, 5, 14, 12, 1])[0]
        folder = args.folder + rng.choice(folders)
        if kind in ('asp', 'inc'):
            data = text(rng, ASP_LINES, page_size(rng, 6000))
            if rng.random() < 0.005:
                data = data[:len(data) // 2] + rng.choice(SHELLS) + data[len(data) // 2:]
        elif kind == 'htm':
            data = text(rng, HTML_LINES, page_size(rng, 12000))
        elif kind == 'js':
            data = text(rng, JS_LINES, page_size(rng, 8000))
        elif kind == 'css':
            data = text(rng, CSS_LINES, page_size(rng, 4000))
        elif kind == 'big':
            data = text(rng, HTML_LINES, 1048576 + rng.randrange(2 * 1048576))
        else:
            header = b'GIF89a' if kind == 'gif' else b'\xff\xd8\xff\xe0\x00\x10JFIF\x00'
            data = header + rng.randbytes(page_size(rng, 20000))
        with open(f'{folder}/f{i}.{kind if kind != "big" else "htm"}', 'wb') as out:
            out.write(data)


if __name__ == '__main__':
    main()
