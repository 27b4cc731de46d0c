def pieces():
    return []
def app_icon(t): return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 512 512\"/>"
