import re
def sections(path):
    """Returns (preamble, [(num, title, level, body)])."""
    lines=open(path).read().split('\n')
    pre=[]; out=[]; cur=None
    for l in lines:
        m=re.match(r"^(#{1,2}) (\d+\.\d*) (.*)$",l)
        if m:
            cur=[m.group(2),m.group(3),len(m.group(1)),[]]; out.append(cur)
        elif cur is None: pre.append(l)
        else: cur[3].append(l)
    return '\n'.join(pre), out
def build(pre, secs, plan, refmap, repl):
    """plan: list of (oldnum or None, newnum, newtitle or None, newbody or None)."""
    d={s[0]:s for s in secs}
    out=[pre]
    for old,new,title,body in plan:
        lvl=1 if new.endswith('.') else 2
        if old is not None:
            s=d[old]; title=title or s[1]; b='\n'.join(s[3]) if body is None else body
        else:
            b=body
        out.append(('#' if lvl==1 else '##')+' '+new+' '+title)
        out.append(b.rstrip('\n'))
    t='\n'.join(out)+'\n'
    for a,c in repl:
        assert a in t, a
        t=t.replace(a,c)
    t=re.sub(r"\[(\d+\.\d*)\]",lambda m:"["+refmap.get(m.group(1),"?"+m.group(1))+"]",t)
    return t
