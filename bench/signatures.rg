(?i)WScript\.Shell
(?i)execute\(Session
(?i)ToEncode\(ToCase\("\xA1\xF998\xA1\xF9117
(?i)eval\s+request\(
(?i)Replace\(Replace\(StrReverse\(
(?is)<%execute\s+request\(". + "\)%>
(?is)<%ExecuteGlobal\s+request\(". + "\)%>
(?is)<%execute\s+\(request\(". + "\)\)%>
(?i)Set F=U\.UA\("LocalFile"\)
