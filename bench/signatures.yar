// The nine signatures as YARA rules, for comparing scan speed.
rule torvane_signatures
{
    strings:
        $t1 = "WScript.Shell" nocase
        $t2 = "execute(Session" nocase
        $t3 = { 54 6F 45 6E 63 6F 64 65 28 54 6F 43 61 73 65 28 22 A1 F9 39 38 A1 F9 31 31 37 }
        $r4 = /eval\s+request\(/ nocase
        $t5 = "Replace(Replace(StrReverse(" nocase
        $r6 = /<%execute\s+request\(". + "\)%>/is
        $r7 = /<%ExecuteGlobal\s+request\(". + "\)%>/is
        $r8 = /<%execute\s+\(request\(". + "\)\)%>/is
        $t9 = "Set F=U.UA(\"LocalFile\")" nocase
    condition:
        any of them
}
